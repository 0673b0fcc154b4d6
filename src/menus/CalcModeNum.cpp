// The simulated online counts and their registration with the start-up's lifecycle events.
#include "menus/CalcModeNum.h"

#include "data/ToolsPreference.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "framework/GameRunSvc.h"
#include "framework/ZevTimerSys.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::string_view kTag = "CalcModeNum";
constexpr size_t kModes = 3;

/// Up or down by `amount`, on a fair coin.
int Signed(int amount) {
    return engine::Random::Range(0, 2) == 0 ? -amount : amount;
}

// Initialising this constant registers the maker during static initialisation; the returned true
// only gives the constant a value.
const bool registered = [] {
    GameRunSvc::SetCalcModeNumMaker([] { return std::make_shared<CalcModeNum>(); });
    return true;
}();
} // namespace

int CalcModeNum::FreshCount() const {
    return engine::Random::Range(ranNumMin, ranNumMax);
}

void CalcModeNum::ResetOutOfRange(int& count) const {
    // With the defaults 500 and 6000 are redrawn, while 501 and 5999 stay.
    if (count <= modeNumMin || count >= 2 * modeNumMax) count = FreshCount();
}

void CalcModeNum::GameAwake() {
    modeAwake = true;
    modeNumList = Tools::GetPreference<std::vector<int>>(kModeNumListKey);
    // A short list is dropped whole, so stored and fresh counts are never mixed.
    if (modeNumList.size() < kModes) {
        engine::LogInfo(kTag, "modeNumList 为空, 重新生成在线人数");
        modeNumList.clear();
        while (modeNumList.size() < kModes)
            modeNumList.push_back(FreshCount());
    }
    const double last = Tools::GetPreference<double>(kLastLoginTimeKey);
    if (last >= kNoTimeBelow) {
        CalcInterValNum(last);
        // Zero lies below kNoTimeBelow, so the same absence is not caught up twice.
        Tools::SetPreference(kLastLoginTimeKey, 0);
    }
}

void CalcModeNum::GameUpdata() {
    modeNumtimer += engine::Time::deltaTime();
    if (modeNumtimer < intervalTimer || !modeAwake) return;
    for (int& count : modeNumList) {
        count += Signed(engine::Random::Range(0, ranMax));
        ResetOutOfRange(count);
    }
    // The timer restarts at zero instead of keeping the excess, so one long frame gives a single
    // step.
    modeNumtimer = 0;
}

void CalcModeNum::CalcInterValNum(double lastTime) {
    const double now = ZevTimerSys::GetUTCMILLiseconds();
    // Only whole intervals count: 23 seconds away at 5 seconds each is 4.6, hence 4 steps.
    const double steps = std::floor((now - lastTime) / 1000.0 / intervalTimer);
    // The lower bound covers a clock set back; the upper one, 1048576, keeps the conversion and
    // the products below within int.
    const int n = int(std::clamp(steps, 0.0, double(1 << 20)));
    for (int& count : modeNumList) {
        // One draw stands for the whole absence: 4 steps give a move of 4 to 11.
        count += Signed(engine::Random::Range(n * ranMin, n * ranMax));
        ResetOutOfRange(count);
    }
}

void CalcModeNum::OnAppPause(bool pause) {
    if (pause) {
        Tools::SetPreference(kModeNumListKey, modeNumList);
        Tools::SetPreference(kLastLoginTimeKey, ZevTimerSys::GetUTCMILLiseconds());
        return;
    }
    const double last = Tools::GetPreference<double>(kLastLoginTimeKey);
    // No stored pause means nothing to catch up, so the running counts stay.
    if (last < kNoTimeBelow) return;
    modeNumList = Tools::GetPreference<std::vector<int>>(kModeNumListKey);
    CalcInterValNum(last);
    Tools::SetPreference(kLastLoginTimeKey, 0);
    if (engine::CurrentReachability() != engine::Reachability::None)
        engine::Messenger::Broadcast("ChangeOnlineNum");
    engine::LogInfo(kTag, "ModeNumOnAppPause Done...");
}
