// GameUI: the heads-up display of a running match, on the display's object "Canvas/GameUI". It shows the
// gold and power, the countdown before the hunt, the player's door health, the heads of the farmers and
// of the stage's hunters and the level counter, keeps the match's play-time counters, and carries the
// controls (GameUIControls.cpp): repair, guard, income x3, time speed, upgrade-max, the stun and
// shot-speed items and back. Nothing of it runs while the match is paused. Reached through
// GameUI::Instance() while its scene lives.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Routine.h"
#include "match/MatchScreens.h"
#include "match/screens/HudRules.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Animation;
class FeedbackGroup;
class Image;
class Text;
} // namespace engine
class AIController;
class HunterController;
class Room;

class GameUI : public engine::Component, public IMatchPlayTime {
public:
    // ---- Set in the template ----
    engine::Ref<engine::Transform> Camera; // empty: "Cameras/GameCamera"
    engine::Ref<engine::Text> GoldNum, PowerNum;
    std::vector<engine::Ref<engine::Text>> HunterLevel;
    engine::Ref<engine::GameObject> HeadPanel;   // farmer heads: "Image", "Dead", an Animation
    engine::Ref<engine::GameObject> HunterHeads; // hunter heads: "Image", "Num", "Dead"
    engine::Ref<engine::Text> CountDown;
    engine::Ref<engine::GameObject> RepairBtn;
    engine::Ref<engine::FeedbackGroup> CountDownFeedback, RepairFeedback, GameStartFeedback; // may be empty
    engine::Ref<engine::Animation> HurtBorderAnimation;
    engine::Ref<engine::GameObject> HandAnimation, RepairNpcTalk;
    std::vector<engine::Ref<engine::GameObject>> SkillList; // slots: "Icon", "Name", "VideoBar/Video"
    engine::Ref<engine::GameObject> SkillListPanel;         // child 0 the level-up control, child 1 hidden
    engine::Ref<engine::GameObject> MultiIncome, StunZombies, ShotSpeed;
    engine::Ref<engine::Transform> TimeSpeedButton; // faces in speed order; "scale1/Streamer"
    engine::Ref<engine::GameObject> UpgradeMax;     // "Icon/Streamer"
    engine::Ref<engine::Animation> DoorAnimation;   // may be empty
    engine::Ref<engine::GameObject> DoorHealth;
    engine::Ref<engine::GameObject> MutliInComeState; // "Time"
    engine::Ref<engine::Text> NowLevelText;
    engine::Ref<engine::GameObject> MultiPlayerTime;
    engine::Ref<engine::Image> DoorHealthBar;
    engine::Ref<engine::Text> DoorHealthText;

    // ---- State ----
    HudRules::StartCountdown countdown{30};
    bool isRepairCD = false, isGuardCD = false;
    float repairCDTime = 60;
    float repairCDTimeCount = 0, guardCDTimeCount = 0;
    std::array<bool, 5> isSkillCd{};
    std::array<float, 5> skillCdTime{}, skillCdTimeCount{};
    std::vector<engine::Ref<engine::Image>> videoBarList;
    HudRules::HunterHeads hunterHeads;
    int timeSpeedCount = 0;
    HudRules::MinuteClock minuteClock;
    HudRules::PlayTimeClock playTimeClock;
    float ResourcesMulitCountDown = 0;
    float playtime = 0;
    /// The first frame's set-up has run.
    bool started = false;

    static GameUI* Instance();
    static const engine::FieldTable<GameUI>& Fields();
    /// The minute clock at the last minute mark reached (60, 120 ...), 0 before the first.
    int curTime() const { return minuteClock.curTime; }
    float PlayTime() const override { return playtime; }

    // ---- Head controls ----
    void HunterHeadClick(int no);
    void RoleHeadClick(int no);

    // ---- Controls (GameUIControls.cpp) ----
    /// 2 the repair, 3 the guard outside zombie mode; any other number throws "Error". In zombie mode
    /// 0 opens the level-up shop and 2 and up use the hunter's skill of slot no - 2.
    void OnSkillClick(int no);
    void OnRepairClick();
    void OnGuardClick();
    void OnResourcesMulitClick();
    void OnTimeSpeedClick();
    void OnUpgradeMaxClick();
    /// Raises the lowest tower of the farmer's room until nothing more can be raised.
    void UpgradeAllTowerClick();
    void OnStunZombiesClick();
    void OnShotSpeedClick();
    void BackToMenu();
    void RefreshStunZombies();
    void RefreshShotSpeed();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Binds the controls of the template to their handlers (the back control is the child "BackBtn").
    void WireControls();
    void FirstFrame();
    void FillMultiHeads();
    void OnValueChange();
    void OnHunterLevelChange();
    void OnEnableChange();
    void OnAIDead();
    void OnHunterDead(HunterController* hunter);
    void OnAIHurt(AIController* ai);
    void OnPlayerHurt();
    void PrepareDoorSlots();
    void PrepareHunterSlots();
    /// Icons, names, cooldown lengths and video marks of the hunter's skills; slots past them hidden.
    void InitHunterPlayerSkillList(const std::vector<std::string>& skills);
    void OnHunterSkillClick(int slot);
    /// Starts the slot's cooldown and uses the skill at once.
    void DoHunterPlayerSkillClick(int slot);
    void AdvanceCooldowns(float capped);
    void UpdateMultiICome(float frameTime);
    void UpdateDoor();
    void DoRepairClick();
    void DoGuard();
    std::string temp() const;
    bool DoorUsable() const;
    void SetSlotOverlay(size_t slot, bool shown, float fill, std::optional<bool> videoMark);
    void PlaceCamera(engine::Vec3 at);
    engine::Routine DelayGameStartFeedbacks();
    engine::Transform* Canvas() const;

    std::vector<engine::Messenger::ListenerId> listeners_;
    bool winReported_ = false;
};
