// The function lock of a menu button: its gate, its look and the tap on its lock.
#include "menus/FunctionButton.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/Button.h"
#include "engine/world/i18n/Localization.h"
#include "services/RewardAdGate.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

#include <string>

// Decides whether a menu button is open and reacts to taps on its lock. Awake finds the row that
// MatchLock later evaluates, and MatchLock passes its verdict to DoLock, which applies it to the
// button and the lock overlay. Taps travel the other way: LockTip starts a rewarded video whose
// callback, CountVideo, raises the stored count and may open the button, or it shows a tip naming
// the stage. With no row loaded the button stays open and LockTip does nothing.
KM_REGISTER_COMPONENT(FunctionButton);
KM_REGISTER_FIELDS(FunctionButton);
KM_REGISTER_METHODS(FunctionButton, KM_METHOD(FunctionButton, LockTip), KM_METHOD(FunctionButton, MatchLock));

namespace {
constexpr std::string_view kTag = "FunctionButton";
constexpr int kStageGate = 2, kVideoGate = 4;
constexpr int kRevealEarned = 1;

engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
    engine::Transform* t = parent->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}
void ShowChild(engine::GameObject* parent, std::string_view path, bool shown) {
    if (engine::GameObject* c = Child(parent, path)) c->SetActive(shown);
}
} // namespace

const engine::FieldTable<FunctionButton>& FunctionButton::Fields() {
    static const auto t = engine::FieldTable<FunctionButton>()
                              .Add("id", &FunctionButton::id)
                              .Add("mode", &FunctionButton::mode);
    return t;
}

void FunctionButton::Awake() {
    // Mode 3 leaves before the row is looked up or anything is wired, so data_ stays null and
    // LockTip returns at its first check.
    if (mode == 3) return;
    for (const auto& row : DataManager::Instance().Functions())
        if (row->id() == id) {
            data_ = row;
            break;
        }
    if (!data_) engine::LogWarn(kTag, "no Function row " + std::to_string(id) + ": the button stays open");
    engine::Ref<FunctionButton> self(this);
    // The lock overlay covers the button and takes the taps of a closed one.
    if (engine::GameObject* lock = Child(gameObject(), "Lock"))
        ScreenKit::Wire(lock, [self] {
            if (self) self->LockTip();
        });
    MatchLock();
    engine::Messenger::AddListener(
        "UnlockMenuButton",
        [self] {
            if (self) self->MatchLock();
        },
        gameObject());
}

int FunctionButton::VideoCount() const {
    DataManager& dm = DataManager::Instance();
    if (id == kHunterMode) return dm.HunterLockVideoCount();
    if (id == kWarriorsMode) return dm.WarriorsLockVideoCount();
    return -1;
}

void FunctionButton::MatchLock() {
    if (mode == 3 || !data_) return DoLock(false);
    DataManager& dm = DataManager::Instance();
    const int p = dm.MultiLevelProgress();
    if (data_->type() == kStageGate) {
        const auto& levels = dm.Levels();
        // The progress is an index into Levels(), while need is compared with the id of the level
        // found there. With need 5 the button is locked while that level's id is 5 or less and
        // opens at id 6. An index outside the list leaves it open.
        bool lock = p >= 0 && size_t(p) < levels.size() && levels[size_t(p)]->id() <= data_->need();
        if (lock && data_->id() == kTalent && dm.ShowUnlockTalent() >= kRevealEarned) lock = false;
        DoLock(lock);
    } else if (data_->type() == kVideoGate) {
        // Locks first and undoes it below when the count has reached need or VideoCount gives -1.
        // With need 3, counts 0 to 2 stay locked and show "0/3" to "2/3"; 3 opens.
        DoLock(true);
        const int count = VideoCount();
        if (count >= 0 && count < data_->need())
            ShowVideoCount(count);
        else
            DoLock(false);
    } else {
        DoLock(false);
    }
}

void FunctionButton::DoLock(bool isLock) {
    // The flag, the Button's enabled state and the Lock child change together here, so other code
    // should go through DoLock instead of setting one of them.
    locked_ = isLock;
    if (mode == 2) ShowChild(gameObject(), "Icon", !isLock);
    if (auto* b = gameObject()->GetComponent<engine::Button>()) b->SetEnabled(!isLock);
    ShowChild(gameObject(), "Lock", isLock);
}

void FunctionButton::ShowVideoCount(int count) {
    if (engine::GameObject* label = Child(gameObject(), "Lock/Video/videoNum"))
        ScreenKit::SetText(label, std::to_string(count) + "/" + std::to_string(data_->need()));
}

void FunctionButton::CountVideo() {
    DataManager& dm = DataManager::Instance();
    // LockTip lets just 203 and 204 get this far, so VideoCount is not -1 and the else branch
    // below means 204. The count is read again when the video has been earned, not carried over
    // from the tap.
    const int count = VideoCount() + 1;
    if (id == kHunterMode)
        dm.SetHunterLockVideoCount(count);
    else
        dm.SetWarriorsLockVideoCount(count);
    ShowVideoCount(count);
    // Equality is enough because the count rises by one at a time from below need: with need 3,
    // the third video stores 3 and opens the button.
    if (count == data_->need()) DoLock(false);
}

void FunctionButton::LockTip() {
    if (!data_) return;
    const int count = VideoCount();
    if (data_->type() == kVideoGate && count >= 0 && count < data_->need()) {
        // The scene name carries the count before this video: 203 with one video already counted
        // gives "UnLockMode_2_1".
        const std::string scene =
            (id == kHunterMode ? "UnLockMode_2_" : "UnLockMode_3_") + std::to_string(count);
        engine::Ref<FunctionButton> self(this);
        RewardAdGate::Click(scene, [self] {
            if (self) self->CountVideo();
        });
        return;
    }
    // For a stage gate need is a level id, not the stage number a player sees; the number shown
    // comes from the level's own level().
    auto stage = DataManager::Instance().GetLevelsById(data_->need());
    if (!stage) {
        engine::LogWarn(kTag, "Function " + std::to_string(id) + " names no stage " +
                                  std::to_string(data_->need()));
        return;
    }
    engine::LogInfo(kTag, "Function " + std::to_string(id) + " opens after stage " +
                              std::to_string(stage->level()));
    GUIManager* hub = GUIManager::Instance();
    if (!hub) return;
    // The parameter is set before the term is fetched below, so the stage number is in place when
    // the tip text is built.
    if (hub->LocParamsManager)
        hub->LocParamsManager->SetParameterValue("UnlockLevelNum", std::to_string(stage->level()), false);
    hub->ShowTip(engine::Localization::GetTranslation("TipUnlockByLevel"));
}
