// Fuzz target: a count-server reply body, read as the stage start reads it.
#include "FuzzSupport.h"

#include "services/NetWorkSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kmfuzz::FreshState();
    if (const std::optional<GmoBackStruct> reply = NetWorkSystem::ParseReply(kmfuzz::Text(data, size)))
        (void)reply->eventName.size();
    return 0;
}
