// The two pages between the chapter map and a special mode: the zombie page (browse and buy hunter skins)
// and the warriors page (farmer skins). Each shows a farmer and a hunter figure side by side; the
// selectable role's figure can be browsed, bought for coins and started with. Starting runs the enter
// action the chapter map installs; the page itself changes no scene and no game mode.
#pragma once

#include "data/tables/Skin.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/motion/SkeletonGraphic.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Whether a special mode counts as unlocked, with the mode's saved unlock values beside it.
class ModeUnLock {
public:
    enum class Mode { zombine = 0, endless = 1 };
    /// Refreshes the saved reach flags, then copies the mode's four values.
    explicit ModeUnLock(Mode mode);
    int adTimes = 0;
    bool isFirstPlayed = false;
    bool firstReachButNotPlayed = false;
    bool watchADButNotPlayed = false;
    /// Both modes stay open: the page then shows Start and never Free.
    bool Unlock() const { return true; }
};

/// What one twin differs in from the other.
struct ModeEnterConfig {
    ModeUnLock::Mode mode;
    int selectableType;      // skin type browsed: 2 hunters on the zombie page, 1 farmers on the warriors page
    std::string needBuyPath; // the selectable role's unlock panel
    std::string descriptionTerm;
    std::string coinTipTerm;
    int cycleStart; // first list position the browsing reaches
};

class ModeEnterPage : public engine::Component {
public:
    static constexpr int kDefaultHunter = 20001, kSmallFarmer = 10006, kVideoShown = 10;
    static constexpr float kFarmerScale = 0.5f, kSmallFarmerScale = 0.35f, kHunterScale = 0.8f;
    static constexpr int kLockCoins = 1, kLockVideos = 2, kLockCheckIn = 3, kLockOffers = 4, kLockLevel = 5,
                         kLockDefault = 999;

    engine::Ref<engine::SkeletonGraphic> farmerFigure, hunterFigure;

    std::vector<std::shared_ptr<const Skin>> charSkins, zombineSkins;
    std::shared_ptr<const Skin> usdChar, usdZombine;
    std::vector<std::shared_ptr<const Skin>> haveList, lockList;

    /// Installed by the chapter map before it shows the page.
    std::function<void()> enterAction, showVideoAction;

    const ModeEnterConfig& Config() const { return config_; }

    void Awake() override;
    void OnEnable() override;

    /// Start and Free from the unlock view, and the video count "n/10".
    void RefreshInfos();
    void OnStartButtonClicked();
    void OnFreeButtonClicked();
    void OnSwitchLeftButtonClicked() { Browse(-1); }
    void OnSwitchRightButtonClicked() { Browse(+1); }
    void OnBuyButtonClicked();
    /// Re-shows the selectable role's figure with its ownership.
    void RefershSkeleton();

    /// The shown row of the selectable role (an empty placeholder row until one is found).
    const std::shared_ptr<const Skin>& Shown() const { return config_.selectableType == 2 ? usdZombine : usdChar; }
    bool Owned(const std::shared_ptr<const Skin>& row) const;
    /// The figure scale of a farmer row: the small farmer is drawn smaller.
    static float FarmerScale(int id) { return id == kSmallFarmer ? kSmallFarmerScale : kFarmerScale; }
    /// The browsing step over a list of `count` rows from position `at`: `step` +1 right, -1 left, within
    /// [cycleStart, count - 1]. A position before the cycle (a sheet with the hunter in use first) steps
    /// into the cycle.
    static int StepInCycle(int at, int step, int count, int cycleStart);
    /// The unlock panel's info term for a lock type, or "" for coins; throws std::invalid_argument for
    /// a type outside the table.
    static std::string LockTerm(int lockType);

protected:
    explicit ModeEnterPage(ModeEnterConfig config) : config_(std::move(config)) {}

private:
    void Build();
    void Browse(int step);
    float SelectableScale() const;
    engine::Task<void> ShowSkin(engine::Ref<engine::SkeletonGraphic> figure, std::shared_ptr<const Skin> row,
                                float scale, bool selectable, bool has);
    void ShowPanel(const Skin& row, bool has);
    std::vector<std::shared_ptr<const Skin>>& Selectable() {
        return config_.selectableType == 2 ? zombineSkins : charSkins;
    }
    std::shared_ptr<const Skin>& ShownRef() { return config_.selectableType == 2 ? usdZombine : usdChar; }

    ModeEnterConfig config_;
    bool built_ = false;
};

class ZombieModeEnterMono : public ModeEnterPage {
public:
    ZombieModeEnterMono();
    static const engine::FieldTable<ZombieModeEnterMono>& Fields();
};

class WarriosModeEnterMono : public ModeEnterPage {
public:
    WarriosModeEnterMono();
    static const engine::FieldTable<WarriosModeEnterMono>& Fields();
};
