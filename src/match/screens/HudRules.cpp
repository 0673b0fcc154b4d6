// The heads-up display's countdown, door percentage, hunter heads and clocks.
#include "match/screens/HudRules.h"

#include "data/tables/TableLists.h"

#include <algorithm>
#include <cmath>

namespace HudRules {

// Each step adds at most half a second, so a long stall cannot swallow several numbers. With a
// length of 30, a time of 0.4 shows 30 and 1.0 shows 29. Once the time reaches the length, a
// default frame is returned.
StartCountdown::Frame StartCountdown::Advance(float frameTime) {
    Frame f;
    if (time_ >= length_) return f;
    time_ += std::min(frameTime, 0.5f);
    f.visible = true;
    f.shown = int(length_ - std::floor(time_));
    if (f.shown < 0) f.shown = 0;
    // Feedback is raised once per new number, not once per frame, and only from 10 down.
    if (f.shown != last_) {
        last_ = f.shown;
        f.feedback = f.shown <= 10;
    }
    return f;
}

int DoorPercent(float current, float maximum) {
    if (maximum <= 0) return 0;
    // Rounding up keeps a barely standing door above zero: 1 of 1000 gives 1, and only 0 gives 0.
    const float share = current / maximum * 100.f;
    return int(std::ceil(share));
}

float CooldownCover(float elapsed, float length) {
    if (length <= 0) return 0;
    const float passed = std::clamp(elapsed / length, 0.f, 1.f);
    // Under one percent passed still counts as fully covered: 0.3 of 60 gives 1, while 15 of 60
    // gives 0.75.
    return passed < 0.01f ? 1.f : 1.f - passed;
}

HunterHeads HunterHeads::FromStage(std::string_view skinNumbers,
                                   const std::function<std::optional<int>(int)>& skinOf) {
    HunterHeads h;
    for (std::string_view part : SplitColumn(skinNumbers, ',')) {
        const std::optional<int> number = ParseDecimal(part);
        if (!number) continue;
        const std::optional<int> skin = skinOf(*number);
        if (!skin) continue;
        // The four lists run in parallel, one entry per distinct skin. If numbers 3 and 5 map to
        // skins 3 and 5, "3,5,3" gives skins {3, 5} with counts {2, 1}.
        const auto it = std::find(h.hunterSkins.begin(), h.hunterSkins.end(), *skin);
        if (it != h.hunterSkins.end()) {
            ++h.hunterSkinsCount[size_t(it - h.hunterSkins.begin())];
            continue;
        }
        h.hunterSkins.push_back(*skin);
        h.hunterSkinsCount.push_back(1);
        h.hunterSkinsDieCount.push_back(0);
        h.hunterSkinsCickCount.push_back(0);
    }
    return h;
}

std::vector<size_t> HunterHeads::OnHunterDead(int skinId) {
    std::vector<size_t> changed;
    for (size_t k = 0; k < hunterSkins.size(); ++k)
        if (hunterSkins[k] == skinId) {
            ++hunterSkinsDieCount[k];
            hunterSkinsCickCount[k] = 0;
            changed.push_back(k);
        }
    return changed;
}

std::string HunterHeads::NumText(size_t k) const {
    return std::to_string(std::max(hunterSkinsCount[k] - hunterSkinsDieCount[k], 0)) + "/" +
           std::to_string(hunterSkinsCount[k]);
}

// Repeated clicks step through the hunters of one skin. For skin 5 in {4, 5, 5} with a click count
// of 1, index 2 is chosen; the count becomes 2 and wraps to 0 if the stage has two. With no match
// the count is unchanged.
std::optional<size_t> HunterHeads::Click(size_t no, const std::vector<int>& hunterSkinIds) {
    if (no >= hunterSkins.size()) return std::nullopt;
    std::optional<size_t> chosen;
    int position = 0;
    for (size_t i = 0; i < hunterSkinIds.size(); ++i) {
        if (hunterSkinIds[i] != hunterSkins[no]) continue;
        if (position == hunterSkinsCickCount[no]) {
            chosen = i;
            break;
        }
        ++position;
    }
    if (!chosen) return std::nullopt;
    if (++hunterSkinsCickCount[no] >= hunterSkinsCount[no]) hunterSkinsCickCount[no] = 0;
    return chosen;
}

void MinuteClock::Advance(float frameTime) {
    alyTimer += frameTime;
    if (alyTimer < 1) return;
    // The part beyond one second is dropped here, while PlayTimeClock carries it over.
    alyTimer = 0;
    ++alyTime;
    if (alyTime == targetTime) {
        curTime = alyTime;
        targetTime = alyTime + 60;
    }
}

PlayTimeClock::Step PlayTimeClock::Advance(float frameTime) {
    Step s;
    gameTime += frameTime;
    if (gameTime < 1) return s;
    // At most one second is reported per call: a frame of 2.5 reports one and leaves 1.5 for later
    // calls.
    gameTime -= 1;
    s.seconds = 1;
    if (--_Perminutes <= 0) {
        s.minutes = 1;
        _Perminutes = 60;
    }
    return s;
}

std::string FormatWhole(float value) {
    const float r = std::round(value);
    if (r == 0) return "";
    return std::to_string(static_cast<long long>(r));
}

} // namespace HudRules
