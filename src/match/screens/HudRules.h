// The heads-up display's rules that need no scene: the countdown before the hunt, the door percentage,
// the hunter heads of a multi-level stage, the time-speed cycle and the minute clock. GameUI applies them
// every frame; tests drive them with frame times.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace HudRules {

/// The countdown before the hunt. Each frame adds the frame time capped at 0.5 s, so no value is
/// skipped; the value shown is length - floor(time). The frame in which the time reaches the length
/// shows 0; every later frame hides the countdown.
class StartCountdown {
public:
    struct Frame {
        bool visible = false;
        int shown = 0;
        bool feedback = false; // a new value of 10 or less
    };
    explicit StartCountdown(float length = 30) : length_(length) {}
    void SetLength(float length) { length_ = length; }
    float Length() const { return length_; }
    Frame Advance(float frameTime);
    bool Done() const { return time_ >= length_; }

private:
    float length_;
    float time_ = 0;
    int last_ = 0;
};

/// ceil(current / maximum x 100) in single precision: 0.57 of the health shows 57, 0.001 shows 1; 0 for
/// a door without health.
int DoorPercent(float current, float maximum);

/// The share of a slot its cooldown's dark pie covers: the time left over the cooldown, whole while
/// less than a hundredth has passed (a first sliver that thin draws as a seam down the slot, not a wedge).
float CooldownCover(float elapsed, float length);

/// The hunter heads of a multi-level stage: one head per distinct hunter skin, in order of first
/// appearance, with how many hunters of it the stage lists, how many have died, and which of them the
/// next click on its head centres on.
struct HunterHeads {
    std::vector<int> hunterSkins, hunterSkinsCount, hunterSkinsDieCount, hunterSkinsCickCount;

    /// From the stage's "," list of skin numbers; `skinOf` gives a number's skin id (none: dropped).
    static HunterHeads FromStage(std::string_view skinNumbers,
                                 const std::function<std::optional<int>(int)>& skinOf);
    /// Counts a dead hunter of `skinId`; the heads whose count changed.
    std::vector<size_t> OnHunterDead(int skinId);
    /// The text of head k: living (never below 0) + "/" + count.
    std::string NumText(size_t k) const;
    /// The hunter (an index into `hunterSkinIds`, the skins of the match's hunters in order) that a click
    /// on head `no` centres on, advancing that head's click count; none when no hunter of the skin is
    /// left at that position.
    std::optional<size_t> Click(size_t no, const std::vector<int>& hunterSkinIds);
};

/// The three speeds of the time-speed control and the next index after `count`.
inline constexpr std::array<float, 3> kTimeSpeeds{1, 2, 3};
inline int NextTimeSpeed(int count) {
    return (count + 1) % int(kTimeSpeeds.size());
}

/// The minute clock: whole seconds of play (a frame's excess over a second is dropped), and the last
/// minute mark reached (`curTime`, 0 before the first).
struct MinuteClock {
    float alyTimer = 0;
    int alyTime = 0;
    int targetTime = 60;
    int curTime = 0;
    void Advance(float frameTime);
};

/// Whole seconds of play time for the day and total counters: `gameTime` carries the fraction.
struct PlayTimeClock {
    float gameTime = 0;
    int _Perminutes = 60;
    /// Whole seconds passed this frame and whole minutes completed.
    struct Step {
        int seconds = 0;
        int minutes = 0;
    };
    Step Advance(float frameTime);
};

/// The "#." number format: the nearest whole number, halves away from zero, without a point; empty
/// below 0.5.
std::string FormatWhole(float value);

} // namespace HudRules
