// The single-player waves.
#include "match/SinglePlayer.h"

#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/i18n/LocalizationParams.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/Ability.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/MatchScreens.h"
#include "match/MatchSocial.h"
#include "ui/GUIManager.h"

#include <algorithm>
#include <cmath>

// Runs the hunt as waves: while the hunt is on and not paused, Update refreshes the texts and,
// once no hunter object is active, calls AddHunters. That method takes the next row and fills it
// with dead hunters first, then with clones, all at one start cell. `level` picks the row and
// hunterCellCount_ the cell; both move on only after the whole wave is placed. When the rows run
// out, the same call ends the match as won.
KM_REGISTER_COMPONENT(SinglePlayer);

const engine::FieldTable<SinglePlayer>& SinglePlayer::Fields() {
    static const auto t = engine::FieldTable<SinglePlayer>()
                              .Add("Hunter", &SinglePlayer::Hunter)
                              .Add("HunterCells", &SinglePlayer::HunterCells)
                              .Add("HunterShowFeedback", &SinglePlayer::HunterShowFeedback)
                              .Add("LotHunterShowFeedback", &SinglePlayer::LotHunterShowFeedback)
                              .Add("CountDown", &SinglePlayer::CountDown)
                              .Add("TimeText", &SinglePlayer::TimeText)
                              .Add("LevelText", &SinglePlayer::LevelText);
    return t;
}
KM_REGISTER_FIELDS(SinglePlayer);

namespace {

// Gives an empty reference when no object is at the path, so callers can test the result like an
// unset scene setting.
template <class T> engine::Ref<T> FindText(const char* path) {
    auto obj = engine::GameObject::Find(path);
    return obj ? engine::Ref<T>(obj->template GetComponent<T>()) : engine::Ref<T>();
}

} // namespace

// A text set in the scene wins; the path lookup only fills the ones left empty.
void SinglePlayer::Awake() {
    if (!TimeText) TimeText = FindText<engine::Text>("Canvas/GameUI/Top/Time/TimeText");
    if (!LevelText) LevelText = FindText<engine::Text>("Canvas/GameUI/Top/Time/LevelText");
    if (!CountDown) CountDown = FindText<engine::Text>("Canvas/GameUI/CountDown");
}

// PassLevel starts at 1 and AddHunters adds 1 for each wave.
void SinglePlayer::Start() {
    GameManager::Instance()->IsWeakenHunter = true;
    DataManager::Instance().SetPassLevel(1);
}

// With 3 cells, 2 + 1 gives 3 and wraps to 0. With no cells every v from 0 up gives 0, so
// AddHunters tests for an empty list before it uses the index.
void SinglePlayer::SetHunterCellCount(int v) {
    hunterCellCount_ = v >= int(HunterCells.size()) ? 0 : v;
}

bool SinglePlayer::LocationRecorderHasLocation(float x, float y, float z) const {
    for (const auto& p : locationRecorder) {
        const float dx = p.x - x, dy = p.y - y, dz = p.z - z;
        // Compares squared distances, so no root is needed: 1e-10 means closer than 0.00001 units.
        // This absorbs float noise but keeps separate cells apart.
        if (dx * dx + dy * dy + dz * dz < 1e-10f) return true;
    }
    return false;
}

void SinglePlayer::Update() {
    GameManager* gm = GameManager::Instance();
    if (Ability::IsMatchPaused() || gm->GameCondition != GameManager::GameConditions::Hunt) return;
    // A long frame adds at most kMaxFrameTime.
    turnTimeCount += std::min(engine::Time::deltaTime(), GameManager::kMaxFrameTime);
    if (GUIManager* hub = GUIManager::Instance(); hub && hub->LocParamsManager) {
        hub->LocParamsManager->SetParameterValue("TurnLevel", std::to_string(level), false);
        // The floor of a slightly negative rest is -1: with 5 - 5.02 = -0.02 the text would show
        // -1, so the result is held at 0.
        hub->LocParamsManager->SetParameterValue(
            "TurnTime", std::to_string(std::max(int(std::floor(turnTime - turnTimeCount)), 0)), false);
        if (TimeText)
            TimeText->SetText(
                engine::Localization::GetTranslation("LevelTurnCountDown", *hub->LocParamsManager));
        if (LevelText)
            LevelText->SetText(
                engine::Localization::GetTranslation("SingleLevelNum", *hub->LocParamsManager));
    }
    // The test is on the active object, not on IsDead: a dead hunter that is still shown holds
    // back the next wave.
    for (const auto& h : gm->Hunters)
        if (h && h->activeSelf()) return;
    AddHunters();
}

// The level is set before Reset and InitData run, and health is filled last, from the MaxHealth
// that stands after both. Without a cell the hunter stays where it is.
void SinglePlayer::PlaceHunter(HunterController& h, int rowLevel) {
    const engine::Vec3 at = HunterCells.empty() || !HunterCells[size_t(hunterCellCount_)]
                                ? h.transform()->position()
                                : HunterCells[size_t(hunterCellCount_)]->transform()->position();
    h.transform()->SetPosition(at);
    // The physics body has its own position, so it is moved along with the transform.
    if (h.RigidBody) h.RigidBody->SetPosition({at.x, at.y});
    h.Level = rowLevel;
    h.Reset();
    h.InitData();
    if (h.CurrentHealth) h.CurrentHealth->SetHealth(h.CurrentHealth->MaxHealth);
}

void SinglePlayer::AddHunters() {
    GameManager* gm = GameManager::Instance();
    DataManager& dm = DataManager::Instance();
    if (Hunter) Hunter->gameObject()->SetActive(false);
    locationRecorder.clear();
    engine::LogInfo("single", "adding hunters");
    const auto& rows = dm.SingleLevels();
    // Reached only when the hunters of the last wave are gone too, because Update calls this
    // method only with none active.
    if (level >= int(rows.size())) {
        gm->GameOver(true);
        MatchSocial& social = MatchSocial::Current();
        social.LogEventEn("Game_sMode", "Level_" + dm.GetModeLevel().value_or(""));
        social.LogDICEvent("level_finish", {{"mode", dm.GetModeString()},
                                            {"level", std::to_string(dm.PassLevel())},
                                            {"result", "s0"},
                                            {"level_duration", MatchScreens::Current().PlayTime()}});
        return;
    }
    const SingleLevel& row = *rows[size_t(level)];
    int n = row.count();
    levelHunterCont = n;
    if (n > 1 && LotHunterShowFeedback) LotHunterShowFeedback->Play();
    // Read once for the whole wave. PlaceHunter reads the same index, which therefore must not
    // change before the loops below are done.
    const engine::Vec3 cell = HunterCells.empty() || !HunterCells[size_t(hunterCellCount_)]
                                  ? engine::Vec3{}
                                  : HunterCells[size_t(hunterCellCount_)]->transform()->position();
    auto place = [&](HunterController& h) {
        // Must be asked before this hunter's cell is recorded, or even the first would count as
        // seen. The list is emptied for each wave and all its hunters share one cell, so in a wave
        // of 3 the first is not delayed and the other two are.
        const bool seen = LocationRecorderHasLocation(cell.x, cell.y, cell.z);
        // Both dead flags are cleared, on the controller and on its health, so that the revived
        // hunter is not taken again as a dead one.
        h.IsDead = false;
        if (h.CurrentHealth) h.CurrentHealth->IsDead = false;
        h.gameObject()->SetActive(true);
        PlaceHunter(h, row.level());
        locationRecorder.push_back(cell);
        if (seen) StartCoroutine(DelayOccurrence(h.gameObject()));
    };
    // n counts the hunters still to place. If 2 dead ones are found for a row of 5, the loop below
    // makes 3 clones.
    for (size_t i = 0; i < gm->HunterControllers.size() && n >= 1; ++i) {
        HunterController* h = gm->HunterControllers[i].get();
        if (!h || !h->IsDead) continue;
        place(*h);
        --n;
    }
    for (; n >= 1 && Hunter; --n) {
        engine::Transform* parent = Hunter->transform()->parent();
        engine::GameObject* clone = engine::Instantiate(Hunter->gameObject(), parent);
        auto* h = clone->GetComponent<HunterController>();
        // The suffix is the list size before this clone is added, plus one: with 3 controllers
        // listed, the name ends in 4.
        clone->SetName(Hunter->gameObject()->name() + std::to_string(gm->HunterControllers.size() + 1));
        place(*h);
        // Listed in both places: Hunters is what Update scans for active ones, and
        // HunterControllers is where later waves find dead ones to revive.
        gm->Hunters.emplace_back(clone);
        gm->HunterControllers.emplace_back(h);
    }
    SetHunterCellCount(hunterCellCount_ + 1);
    ++level;
    dm.SetPassLevel(dm.PassLevel() + 1);
    if (HunterShowFeedback) HunterShowFeedback->Play();
    // `level` has already moved on, so the first wave is logged as 1.
    MatchEvents::Add(engine::Str("Wave ", level, " count ", row.count(), " level ", row.level()));
    std::string where = "wave positions:";
    for (const auto& p : locationRecorder)
        where += engine::Str(" (", p.x, ", ", p.y, ")");
    engine::LogInfo("single", where);
}

// Hides a hunter that shares its cell with an earlier one of the wave and shows it half a second
// later. The first hunter is not hidden, which keeps Update from seeing an empty map meanwhile.
// The reference is tested again after the wait because the object may be gone by then.
engine::Routine SinglePlayer::DelayOccurrence(engine::Ref<engine::GameObject> hunter) {
    if (hunter) hunter->SetActive(false);
    co_await engine::WaitForSeconds(0.5f);
    if (hunter) hunter->SetActive(true);
}
