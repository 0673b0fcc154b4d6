// The offerwall and its coin claim.
#include "services/ADJoeManager.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveLoad.h"
#include "engine/store/Settings.h"
#include "services/HttpRequest.h"
#include "services/Params.h"
#include "services/SocialManager.h"

#include <nlohmann/json.hpp>

namespace {
// Turns the offerwall's running total of spent coins into coins in the game. The SDK's ready and
// closed callbacks ask for a report, OnRewards compares it with the stored granted total, and
// Claim asks the server and pays what ReadClaimReply accepts. The claiming flag covers the wait
// for the server, and the stored total moves only after a successful payment.
constexpr std::string_view kTag = "ADJoeManager";
}

void ADJoeManager::init() {
    PlatformHost& host = PlatformHost::Current();
    host.OfferwallInit(
        engine::Settings::Instance().GetString(Params::OFFERWALL_HASH_SETTING), host.OfferwallUserId(),
        [] {
            engine::LogInfo(kTag, "offerwall SDK ready");
            ADJoeManager::Instance().RequestUserRewards();
        },
        [](std::string error) { engine::LogWarn(kTag, "offerwall SDK failed: " + error); });
    host.OfferwallSetListener([] { engine::LogInfo(kTag, "offerwall opened"); },
                              [] {
                                  engine::LogInfo(kTag, "offerwall closed");
                                  ADJoeManager::Instance().RequestUserRewards();
                              });
}

void ADJoeManager::showWall() {
    PlatformHost& host = PlatformHost::Current();
    if (!host.OfferwallCanShow()) return;
    engine::LogInfo(kTag, "showWall");
    host.OfferwallTeaserEvent(14);
    host.OfferwallShow();
}

void ADJoeManager::RequestUserRewards() {
    // A failed request is dropped without a log line; the next closing of the wall asks again.
    PlatformHost::Current().OfferwallRequestRewards(
        [](OfferwallRewards r) { ADJoeManager::Instance().OnRewards(r); }, [](std::string) {});
}

void ADJoeManager::OnRewards(const OfferwallRewards& report) {
    // 1-2.
    engine::LogInfo(kTag, engine::Str("rewards: ", report.Reward, " ", report.AvailablePayoutCoins, " ",
                                      report.AlreadySpentCoins));
    // With nothing spent there is nothing to claim, so neither the preference nor the server is
    // consulted.
    if (report.AlreadySpentCoins <= 0) return;
    if (claiming) {
        engine::LogInfo(kTag, "a claim is out; this report claims nothing");
        return;
    }
    // 3-4.
    saved_coins = engine::PrefStore::Instance().GetInt(Params::ADJOE_USER_COINS, 0);
    engine::LogInfo(kTag, engine::Str("saved_coins ", saved_coins));
    // Both numbers are running totals: 100 granted against 150 spent starts a claim, while 150
    // against 150 does not.
    if (saved_coins < report.AlreadySpentCoins) {
        // Set before the coroutine starts, so a report arriving during the request sees it.
        claiming = true;
        Claim(PlatformHost::Current().OfferwallUserId(), report.AlreadySpentCoins)
            .Named("ADJoeManager.Claim")
            .Forget();
    }
}

std::optional<int> ADJoeManager::ReadClaimReply(const std::string& body) {
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test below.
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object() || !j.contains("code") || !j["code"].is_number_integer() || !j.contains("message") ||
        !j["message"].is_string()) {
        engine::LogWarn(kTag, "claim reply without code and message");
        return std::nullopt;
    }
    if (j["code"].get<long long>() != 200) return std::nullopt;
    const std::string message = j["message"].get<std::string>();
    size_t used = 0;
    long long n = 0;
    try {
        n = std::stoll(message, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoll stops at the first non-digit, so "12abc" reads as 12 with used at 2 of 5 and is
    // refused. Empty or out-of-range text throws and leaves used at 0.
    if (used == 0 || used != message.size()) {
        engine::LogWarn(kTag, "claim reply message is not a number: " + message);
        return std::nullopt;
    }
    // The limit is checked on the full long long, before the narrowing to int could change the
    // number.
    if (!SocialManager::CoinGrantAllowed(n)) {
        engine::LogWarn(kTag, engine::Str("claim of ", n, " coins refused"));
        return std::nullopt;
    }
    return int(n);
}

engine::Task<void> ADJoeManager::Claim(std::string userId, int spent) {
    nlohmann::ordered_json body;
    body["userId"] = userId;
    HttpRequest& poster = HttpRequest::Instance();
    std::string reply;
    try {
        co_await poster.PostReq("/getCoin", body.dump());
        // resBody belongs to the shared HttpRequest instance, so it is copied straight after the
        // wait, before another request can replace it.
        reply = poster.resBody;
    } catch (...) {
        // Without this reset a failed request would leave the flag set and block later claims.
        claiming = false;
        throw;
    }
    claiming = false;
    engine::LogInfo(kTag, "claim reply: " + reply);
    if (reply.empty()) co_return;
    const std::optional<int> n = ReadClaimReply(reply);
    if (!n) co_return;
    // The total may have moved during the wait, so it is read afresh. Nothing from here on
    // suspends the coroutine, which keeps this read and the final store in one run.
    const int granted = engine::PrefStore::Instance().GetInt(Params::ADJOE_USER_COINS, 0);
    if (granted >= spent) {
        engine::LogWarn(kTag,
                        engine::Str("claim reply after ", granted, " of ", spent, " granted: not paid"));
        co_return;
    }
    if (!SocialManager::Instance().SendDiamonds(*n)) co_return;
    // The coins reach the disk before the total that says they were paid: a kill in between costs the
    // player nothing (at worst the claim is asked again).
    DataManager::Instance().SaveData();
    engine::SaveLoad::WaitForWrites();
    // Adds what was really paid, not `spent`: 100 granted plus a reply of 30 stores 130, so a
    // spent total of 150 still leads to another claim.
    engine::PrefStore::Instance().SetInt(Params::ADJOE_USER_COINS, *n + granted);
}
