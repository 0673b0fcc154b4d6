// The multi-level stage on the "Canvas" object: the stage clock with its count-down banner, the boss
// waves at their eighteen fixed times, the kill count that wins the stage ("m0"), the bosses' health
// scaled by the stage, and the end sequence when the clock runs out ("m1"). It is an Ability: all of it
// halts while the match is paused. The clocks count the frame time capped at 0.5 s.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Task.h"
#include "match/Ability.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class FeedbackGroup;
class Text;
} // namespace engine
class CameraFollow;
class DataManager;
class GameManager;
class HunterController;
class Levels;
class LevelHunterBornTime;
struct GmoBackStruct;

class MultiPlayerNewTest : public Ability {
public:
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::GameObject> CountDownNode;
    engine::Ref<engine::Text> CountDownText;
    engine::Ref<engine::GameObject> CornBomb;
    engine::Ref<engine::GameObject> MoveCamera;
    engine::Ref<::CameraFollow> FollowCamera;
    engine::Ref<engine::FeedbackGroup> Boom1Feedback, Boom2Feedback, Boom3Feedback;

    std::shared_ptr<const Levels> levelData;
    float gameTime = 0;
    float hunterTime = 0;
    int matchHunterIdx = 0;
    std::vector<engine::Ref<HunterController>> mainHunter;
    int hunterDeadCount = 0;
    int curMaxHunterLevel = 1;
    bool levelupHunterMatch = false;
    int hunterSkinCount = 0;
    int currentHunterAliveCount = 0;
    std::optional<int> gmoPassedNum; // the count server's day count; none when it was not asked
    bool pullOver = false;
    bool isGameOver = false;
    bool isShowCountDown = false;

    /// The longest the stage waits for the count server before it starts with the default count.
    static constexpr int kCountServerWaitMs = 3000;
    static constexpr int kDefaultCount = 1000;

    static const engine::FieldTable<MultiPlayerNewTest>& Fields();

    /// The stage length in seconds: whole minutes of the stage's time, times 60.
    int GetLevelTime() const;
    /// The stage's row of wave counts (by the stage's position), or none.
    std::shared_ptr<const LevelHunterBornTime> BornRow() const;
    /// Lets out the wave at matchHunterIdx.
    void MatchMainHunter();
    /// The guided first stage's safety net: a farmer not in bed when a wave comes goes to "Room8"'s bed.
    void GuidedFarmerToBed();
    /// A boss died: the kill count, the win, the close-ups and the next wave's level.
    virtual void OnMainHunterDead(HunterController* hunter);
    /// A boss looks for a target: a random one, then a new path.
    void OnGetHunterTarget(HunterController* hunter);
    /// After each stats set-up of a boss: the stage buff, then its health by country, stage and count.
    void OnHunterHealthInit(HunterController* hunter);
    /// Every hunter's death in this mode: the early-wave rule.
    void MultiPlayerModeHunterDead();
    void ShowCountDown();
    /// Each wave hunter's death, after the boss count: the early-wave rule.
    void OnWaveHunterDead(HunterController* hunter);

    void Awake() override;
    void Start() override;
    void ProcessAbility() override;

private:
    engine::Task<void> PullCount();
    engine::Task<void> GameOverAnimation();
    void StageClock(float dt);
    void WaveClock(float dt);
    void WarriorsRule();
    void Finish(const char* result, const std::string& event, const std::string& value);
    GameManager* gm = nullptr;
    DataManager* dm = nullptr;
};
