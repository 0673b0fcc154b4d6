// What a running match asks of its screens: the pause flag, tips, floating texts, the build list and
// the offers. In force by default: the scene's popup hub (GUIManager) and the popups it opens. Tests
// install a recorder instead: it keeps the pause flag (set by SetPause or by the "IsPause" / "!IsPause"
// messages) and records every other call in order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}
class BuildingData;
class BuildingGround;

class MatchScreens {
public:
    virtual ~MatchScreens() = default;

    /// The match pause flag, read afresh by every caller.
    virtual bool IsPause() = 0;
    /// Sets the pause flag; the hub sends "IsPause" or "!IsPause" with it.
    virtual void SetPause(bool pause) = 0;
    virtual void ShowTip(const std::string& msg) = 0;
    /// A rising text over `at`, gold style or power style.
    virtual void ShowFloatingText(engine::Transform* at, const std::string& msg, bool isGold) = 0;
    /// Shows the build list for `ground`; it calls `onBuyOver` after a purchase and `onReset` after a
    /// dismantle.
    virtual void ShowBuildingList(BuildingGround* ground, std::function<void(const BuildingData&)> onBuyOver,
                                  std::function<void()> onReset) = 0;
    virtual void ShowSuperBeginPopUp() = 0;
    /// Opens the door revival; `rebornCall` runs after a revival.
    virtual void ShowDoorRebornPopup(std::function<void()> rebornCall) = 0;
    /// Shows the heads-up display's skill bar (the farmer lay down in bed).
    virtual void ShowSkillBar() = 0;
    /// Opens the skill-building choice under "Canvas/GameUI/Popups".
    virtual void ShowSkillBuildChoosePopup() = 0;
    /// Seconds played in the running match, as the heads-up display counts them.
    virtual float PlayTime() = 0;
    /// The game-over screen for a win or a loss.
    virtual void ShowGameOverPopup(bool isWin) = 0;

    /// The screens in force: the ones installed last, else the popup hub's.
    static MatchScreens& Current();
    /// Makes `screens` the ones in force (nullptr: the hub's again). The test reset puts the hub's back.
    static void Install(std::unique_ptr<MatchScreens> screens);
};

/// What the build list popup does for a spot (its component implements this beside its base).
class IMatchBuildList {
public:
    virtual ~IMatchBuildList() = default;
    virtual void Show(BuildingGround* ground, std::function<void(const BuildingData&)> onBuyOver,
                      std::function<void()> onReset) = 0;
};

/// The heads-up display's clock of the running match ("Canvas/GameUI" implements it beside its base).
class IMatchPlayTime {
public:
    virtual ~IMatchPlayTime() = default;
    /// Seconds played, not counting paused frames.
    virtual float PlayTime() const = 0;
};

/// The door-revival popup: it calls RebornCall after it has revived the door.
class IMatchDoorReborn {
public:
    virtual ~IMatchDoorReborn() = default;
    std::function<void()> RebornCall;
};

/// The screens through the scene's popup hub (GUIManager). Popups the scene does not have yet are
/// logged once and skipped; the match goes on.
class MatchHubScreens : public MatchScreens {
public:
    bool IsPause() override;
    void SetPause(bool pause) override;
    void ShowTip(const std::string& msg) override;
    void ShowFloatingText(engine::Transform* at, const std::string& msg, bool isGold) override;
    void ShowBuildingList(BuildingGround* ground, std::function<void(const BuildingData&)> onBuyOver,
                          std::function<void()> onReset) override;
    void ShowSuperBeginPopUp() override;
    void ShowDoorRebornPopup(std::function<void()> rebornCall) override;
    void ShowSkillBar() override;
    void ShowSkillBuildChoosePopup() override;
    /// The display's play time; 0 when the scene has no display.
    float PlayTime() override;
    void ShowGameOverPopup(bool isWin) override;
};

/// Keeps the pause flag and every call by name, in order ("ShowTip TipMaxLevel").
class MatchScreensRecorder : public MatchScreens {
public:
    MatchScreensRecorder();
    ~MatchScreensRecorder() override;

    bool IsPause() override { return pause_; }
    void SetPause(bool pause) override;
    void ShowTip(const std::string& msg) override;
    void ShowFloatingText(engine::Transform* at, const std::string& msg, bool isGold) override;
    void ShowBuildingList(BuildingGround* ground, std::function<void(const BuildingData&)> onBuyOver,
                          std::function<void()> onReset) override;
    void ShowSuperBeginPopUp() override;
    void ShowDoorRebornPopup(std::function<void()> rebornCall) override;
    void ShowSkillBar() override;
    void ShowSkillBuildChoosePopup() override;
    float PlayTime() override { return 0; }
    void ShowGameOverPopup(bool isWin) override;

    std::vector<std::string> calls;
    /// The callbacks of the last build list shown, so tests can play the purchase.
    std::function<void(const BuildingData&)> lastOnBuyOver;
    std::function<void()> lastOnReset;
    std::function<void()> lastRebornCall;

private:
    bool pause_ = false;
    unsigned long long pauseListener_ = 0, resumeListener_ = 0;
};
