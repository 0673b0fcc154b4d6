// The cooldown clock and its band rule.
#include "services/TimeManagerMono.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/CooldownBands.h"
#include "services/SDKManager.h"
#include "services/SocialManager.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

KM_REGISTER_COMPONENT(TimeManagerMono);

struct TimeManagerMono::Waiting {
    std::function<void()> action;
    bool open = true;
};

void TimeManagerMono::Update() {
    // Real seconds: the frame time divided by the time scale, which is the unscaled frame time (and
    // stays right while the game is stopped at scale 0).
    if (ADCDSeconds > 0) ADCDSeconds -= engine::Time::unscaledDeltaTime();
    if (waiting_ && ADCDSeconds <= 0) {
        std::shared_ptr<Waiting> w = std::move(waiting_);
        w->open = false;
        if (w->action) w->action();
    }
}

std::function<bool()> TimeManagerMono::RunWhenCooldownEnds(std::function<void()> action) {
    if (waiting_) waiting_->open = false; // one overlay at a time: the newer replaces the older
    waiting_ = std::make_shared<Waiting>();
    waiting_->action = std::move(action);
    return [w = std::weak_ptr<Waiting>(waiting_)] {
        auto s = w.lock();
        return s && s->open;
    };
}

void TimeManagerMono::SetADCDByEcpm() {
    // 1.
    const std::string text = SocialManager::Instance().GetNowEcpmWhenADOver();
    SocialManager::Instance().LogEventEn("Game_ecpm", text);
    const float e = CooldownBands::ReadEcpm(text);
    DataManager& dm = DataManager::Instance();
    // 2. Early players never wait.
    if (dm.MultiLevelProgress() + 1 < dm.RemoteConfig.CDSwitchByMultiLevel) return;
    ADCDSeconds = CooldownBands::Seconds(dm, SocialManager::Instance().getCountryCode(), e, ADCDSeconds);
}

std::string TimeManagerMono::CreateTimeSpan(int64_t ticks) {
    constexpr int64_t kPerSecond = 10'000'000;
    std::string out;
    // The magnitude as unsigned, so the most negative value does not overflow.
    uint64_t t = ticks < 0 ? uint64_t(-(ticks + 1)) + 1 : uint64_t(ticks);
    if (ticks < 0) out += '-';
    const uint64_t days = t / (86400ull * kPerSecond);
    const uint64_t rest = t % (86400ull * kPerSecond);
    const uint64_t h = rest / (3600ull * kPerSecond), m = rest / (60ull * kPerSecond) % 60,
                   s = rest / kPerSecond % 60, frac = rest % kPerSecond;
    char buf[64];
    if (days > 0) out += std::to_string(days) + ".";
    std::snprintf(buf, sizeof buf, "%02llu:%02llu:%02llu", (unsigned long long)h, (unsigned long long)m,
                  (unsigned long long)s);
    out += buf;
    if (frac > 0) {
        std::snprintf(buf, sizeof buf, ".%07llu", (unsigned long long)frac);
        out += buf;
    }
    if (out.find('.', out.find(':')) == std::string::npos) out += "        ";
    return out;
}

int64_t TimeManagerMono::GetNowTimeWithAllSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
