// The single-player driver: once the hunt runs, a new wave of zombie hunters comes whenever no hunter is
// shown, each wave from the next SingleLevel row and at the next start cell; dead hunters are revived
// before new clones are made, and the match is won at the first empty moment after the last wave.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class FeedbackGroup;
class Text;
} // namespace engine
class HunterController;

class SinglePlayer : public engine::Component {
public:
    engine::Ref<HunterController> Hunter; // the template; clones go under its parent
    std::vector<engine::Ref<engine::GameObject>> HunterCells;
    engine::Ref<engine::FeedbackGroup> HunterShowFeedback;
    engine::Ref<engine::FeedbackGroup> LotHunterShowFeedback;
    int level = 0; // the next SingleLevel row = waves started
    float turnTime = 5;
    float turnTimeCount = 5;
    std::vector<engine::Vec3> locationRecorder;
    engine::Ref<engine::Text> CountDown;
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Text> LevelText;
    int levelHunterCont = 0;

    static const engine::FieldTable<SinglePlayer>& Fields();

    int HunterCellCount() const { return hunterCellCount_; }
    /// Wraps to 0 at the number of cells.
    void SetHunterCellCount(int v);

    /// Places the next wave, or wins the match after the last one.
    void AddHunters();
    bool LocationRecorderHasLocation(float x, float y, float z) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine DelayOccurrence(engine::Ref<engine::GameObject> hunter);
    /// Puts one hunter of the wave at the start cell, revived or fresh, with the row's level.
    void PlaceHunter(HunterController& h, int rowLevel);
    int hunterCellCount_ = 0;
};
