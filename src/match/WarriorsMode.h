// The warriors-mode driver: it puts the farmer to bed just after the start, sends one WarriorsHunter row
// as a wave every turn of the hunt (its hunters 0.6 s apart, dead ones reused before new clones), shows
// the turn's count-down, the hunters on the map and the hunt time, draws the recharge bars of the three
// power-ups and the double-income time, opens a power-up's offer, and wins the match at the first turn
// boundary after the last row at which no hunter lives.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class FeedbackGroup;
class Image;
class Text;
} // namespace engine
class HunterController;

class WarriorsMode : public engine::Component {
public:
    /// The last seconds of a turn that show the count-down.
    static constexpr float kCountDownFrom = 10;
    /// Between two hunters of one wave.
    static constexpr float kSpawnSpacing = 0.6f;
    /// Until the farmer is put to bed.
    static constexpr float kBedDelay = 0.5f;

    // Scene settings.
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Text> HunterNums;
    engine::Ref<HunterController> Hunter; // the template; clones go under its parent
    engine::Ref<engine::GameObject> HunterStartPoint;
    engine::Ref<engine::Text> CountDown;
    engine::Ref<engine::FeedbackGroup> CountDownFeedback;
    engine::Ref<engine::FeedbackGroup> HunterShowFeedback;
    engine::Ref<engine::GameObject> SkillList; // its children are the power-up buttons
    engine::Ref<engine::GameObject> DoubleState;
    engine::Ref<engine::Text> DoubleTime;

    int level = 0; // WarriorsHunter rows sent; the next wave is row `level`
    float turnTime = 50;
    float turnTimeCount = 0;
    int lastCountDownTime = 0;
    float gameTime = 0;
    std::vector<engine::Ref<engine::Image>> videoBarList;

    static const engine::FieldTable<WarriorsMode>& Fields();

    /// Sends the next row as a wave, or, when every row has been sent and no hunter lives, wins.
    void AddHunters();
    /// Power-up `i` (0 double income, 1 upgrade all, 2 clear the map): its offer while it is ready.
    void SkillListClick(int i);
    /// The count-down number for `left` seconds of the turn: rounded to the nearest, halves to even.
    static int CountDownNumber(float left);

    void Start() override;
    void Update() override;

private:
    /// Brings hunter `i` of a wave of `max` after 0.6 s x i, with the level of the row sent.
    engine::Routine AddHunterDelay(int i, int max, int rowLevel);
    engine::Routine PutFarmerToBed();
    /// The dead hunter to reuse first, else a fresh clone of the template (none without a template).
    HunterController* NextHunter();
    void DrawSkillBars();
    void DrawDoubleIncome();
    void DrawCountDown();
    void DrawHunterCount();
    void Win();
};
