// Fuzz target: the reward server's reply to an offerwall claim, read into the coins to grant.
#include "FuzzSupport.h"

#include "services/ADJoeManager.h"
#include "services/SocialManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kmfuzz::FreshState();
    if (const std::optional<int> coins = ADJoeManager::ReadClaimReply(kmfuzz::Text(data, size)))
        (void)SocialManager::Instance().SendDiamonds(*coins);
    return 0;
}
