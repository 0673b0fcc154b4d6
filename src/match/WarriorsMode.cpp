// The warriors-mode turns, waves and power-up bars.
#include "match/WarriorsMode.h"

#include "data/Data.h"
#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/i18n/LocalizationParams.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "framework/Tools.h"
#include "match/Ability.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/MatchScreens.h"
#include "match/MatchSocial.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/WarriorsHunterController.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

#include <algorithm>
#include <cmath>

// Drives a timed wave mode: Update adds each hunt frame to turnTimeCount, and each full turn calls
// AddHunters. That starts one AddHunterDelay coroutine per hunter of the row, and each takes its
// hunter from NextHunter when its wait is over. With all rows sent, the same turn boundary checks
// for survivors and calls Win if there are none. The power-up bars and the double-income display
// run beside this, outside the hunt too, but not while the match is paused.
KM_REGISTER_COMPONENT(WarriorsMode);

const engine::FieldTable<WarriorsMode>& WarriorsMode::Fields() {
    using W = WarriorsMode;
    static const auto t = engine::FieldTable<W>()
                              .Add("TimeText", &W::TimeText)
                              .Add("HunterNums", &W::HunterNums)
                              .Add("Hunter", &W::Hunter)
                              .Add("HunterStartPoint", &W::HunterStartPoint)
                              .Add("CountDown", &W::CountDown)
                              .Add("CountDownFeedback", &W::CountDownFeedback)
                              .Add("HunterShowFeedback", &W::HunterShowFeedback)
                              .Add("SkillList", &W::SkillList)
                              .Add("DoubleState", &W::DoubleState)
                              .Add("DoubleTime", &W::DoubleTime);
    return t;
}
KM_REGISTER_FIELDS(WarriorsMode);

int WarriorsMode::CountDownNumber(float left) {
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    return int(std::nearbyint(left));
}

void WarriorsMode::Start() {
    GameManager::Instance()->IsWeakenHunter = true;
    // The turn starts out full, so the first hunt frame already sends the first wave instead of
    // waiting a whole turn.
    turnTime = turnTimeCount = Data::WarriorsModeTurnTime;
    DataManager::Instance().SetPassLevel(1);
    StartCoroutine(PutFarmerToBed());
    videoBarList.clear();
    if (!SkillList) return;
    // The click handler can outlive this component, so it holds a reference and tests it at each
    // click.
    engine::Ref<WarriorsMode> self(this);
    const auto& buttons = SkillList->transform()->children();
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::GameObject* button = buttons[i]->gameObject();
        engine::Transform* bar = button->transform()->Find("VideoBar");
        // A button without a bar still adds an empty entry: the index in this list must stay equal
        // to the button's index and to that in WarriorsSkillCD.
        videoBarList.emplace_back(bar ? bar->gameObject()->GetComponent<engine::Image>() : nullptr);
        ScreenKit::Wire(button, [self, i] {
            if (WarriorsMode* w = self.get()) w->SkillListClick(int(i));
        });
    }
}

engine::Routine WarriorsMode::PutFarmerToBed() {
    co_await engine::WaitForSeconds(kBedDelay);
    GameManager::Instance()->ChangePlayerCondition(GameManager::PlayerConditions::Bed);
}

void WarriorsMode::Update() {
    if (Ability::IsMatchPaused()) return;
    DrawSkillBars();
    DrawDoubleIncome();
    GameManager* gm = GameManager::Instance();
    if (gm->GameCondition != GameManager::GameConditions::Hunt) return;
    // A long frame counts for at most kMaxFrameTime, in both the turn and the hunt time.
    const float d = std::min(engine::Time::deltaTime(), GameManager::kMaxFrameTime);
    turnTimeCount += d;
    gameTime += d;
    if (TimeText) TimeText->SetText(Tools::GetFormatTime(gameTime));
    DrawCountDown();
    DrawHunterCount();
    if (turnTimeCount >= turnTime) {
        // Subtracts instead of setting to 0, so the part of the frame beyond the boundary counts
        // for the next turn: 50.02 in a turn of 50 leaves 0.02.
        turnTimeCount -= turnTime;
        AddHunters();
    }
}

void WarriorsMode::DrawSkillBars() {
    const GameManager* gm = GameManager::Instance();
    const auto& full = DataManager::Instance().GameData.WarriorsSkillCD;
    for (size_t i = 0; i < gm->WarriorsSkillCD.size() && i < videoBarList.size(); ++i) {
        engine::Image* bar = videoBarList[i].get();
        if (!bar) continue;
        const float cd = gm->WarriorsSkillCD[i];
        // -1 marks a power-up that is ready, which shows no bar. Otherwise the fill shrinks as the
        // value grows: 30 of 120 gives 1 - 0.25 = 0.75.
        bar->gameObject()->SetActive(cd != -1);
        // A saved recharge of 0 or less would divide by nothing: the bar shows as just taken.
        if (cd != -1) bar->SetFillAmount(i < full.size() && full[i] > 0 ? 1 - cd / full[i] : 1);
    }
}

void WarriorsMode::DrawDoubleIncome() {
    const GameManager* gm = GameManager::Instance();
    if (DoubleState) DoubleState->SetActive(gm->DuobleYied());
    // Rounded up, so 0.3 seconds left still reads 1, and 0 appears only when no time is left.
    if (gm->DuobleYied() && DoubleTime)
        DoubleTime->SetText(
            std::to_string(int(std::ceil(Data::WarriorsSkillDoubleTime - gm->DuobleYieldTime))));
}

void WarriorsMode::DrawCountDown() {
    if (!CountDown) return;
    const float r = turnTime - turnTimeCount;
    if (r > kCountDownFrom) {
        CountDown->gameObject()->SetActive(false);
        return;
    }
    const int n = CountDownNumber(r);
    // In the first hunt frame the rest is just below 0 and rounds to 0, which equals the initial
    // lastCountDownTime, so no feedback plays.
    if (n != lastCountDownTime) {
        lastCountDownTime = n;
        if (CountDownFeedback) CountDownFeedback->Play();
    }
    CountDown->gameObject()->SetActive(true);
    CountDown->SetText(std::to_string(n));
}

void WarriorsMode::DrawHunterCount() {
    const GameManager* gm = GameManager::Instance();
    // Counts active objects, so a dead hunter that is still shown is included.
    const auto shown = std::count_if(gm->Hunters.begin(), gm->Hunters.end(),
                                     [](const auto& h) { return h && h->activeSelf(); });
    GUIManager* hub = GUIManager::Instance();
    if (!hub || !hub->LocParamsManager) return;
    // Must be set before the translation is fetched, since that fills the text from these
    // parameters.
    hub->LocParamsManager->SetParameterValue("SingleHunterNums", std::to_string(shown), false);
    if (HunterNums)
        HunterNums->SetText(engine::Localization::GetTranslation("SingleHunterNums", *hub->LocParamsManager));
}

void WarriorsMode::AddHunters() {
    DataManager& dm = DataManager::Instance();
    const auto& rows = dm.WarriorsHunters();
    if (level < int(rows.size())) {
        const WarriorsHunter& row = *rows[size_t(level)];
        // The row's level is taken now: hunters of a long wave that come after the next turn has
        // begun still belong to this wave.
        for (int i = 0; i < row.count(); ++i)
            StartCoroutine(AddHunterDelay(i, row.count(), row.level()));
        // Moved on before the event is added, so the first wave is logged as 1.
        ++level;
        dm.SetPassLevel(dm.PassLevel() + 1);
        if (HunterShowFeedback) HunterShowFeedback->Play();
        MatchEvents::Add(engine::Str("WarriorsWave ", level, " count ", row.count(), " level ", row.level()));
        return;
    }
    // Goes by the health's dead flag, not by what is shown. One living hunter puts off the win to
    // the next turn boundary; a hunter without health does not.
    for (const auto& h : GameManager::Instance()->HunterControllers)
        if (h && h->CurrentHealth && !h->CurrentHealth->IsDead) return;
    Win();
}

void WarriorsMode::Win() {
    DataManager& dm = DataManager::Instance();
    GameManager::Instance()->GameOver(true);
    MatchSocial& social = MatchSocial::Current();
    // Without a mode level the event name is just "Level_".
    social.LogEventEn("Game_cMode", "Level_" + dm.GetModeLevel().value_or(""));
    social.LogDICEvent("level_finish", {{"mode", dm.GetModeString()},
                                        {"level", std::to_string(dm.PassLevel())},
                                        {"result", "c0"},
                                        {"level_duration", MatchScreens::Current().PlayTime()}});
    dm.GameData.modeUnlockData.SetIsEndLessModeFirstPlayed(true);
    MatchEvents::Add("WarriorsWin");
}

// Clears the dead flags at once, so the next coroutine that asks cannot get the same hunter. A
// clone joins both lists here, which lets later waves reuse it.
HunterController* WarriorsMode::NextHunter() {
    GameManager* gm = GameManager::Instance();
    for (const auto& c : gm->HunterControllers) {
        HunterController* h = c.get();
        if (!h || !h->IsDead) continue;
        h->IsDead = false;
        if (h->CurrentHealth) h->CurrentHealth->IsDead = false;
        h->gameObject()->SetActive(true);
        return h;
    }
    if (!Hunter) return nullptr;
    engine::GameObject* clone = engine::Instantiate(Hunter->gameObject(), Hunter->transform()->parent());
    clone->SetName(Hunter->gameObject()->name() + std::to_string(gm->HunterControllers.size() + 1));
    // A clone of an inactive template would start inactive.
    clone->SetActive(true);
    auto* h = clone->GetComponent<HunterController>();
    gm->Hunters.emplace_back(clone);
    gm->HunterControllers.emplace_back(h);
    return h;
}

engine::Routine WarriorsMode::AddHunterDelay(int i, int max, int rowLevel) {
    // Hunter 0 comes without a wait. With a turn of 50 seconds, hunter 84 comes at 50.4, after the
    // next wave has begun.
    if (i > 0) co_await engine::WaitForSeconds(kSpawnSpacing * float(i));
    // Chosen after the wait, so a hunter that died in the meantime can be reused.
    HunterController* h = NextHunter();
    if (!h) co_return;
    if (HunterStartPoint) {
        const engine::Vec3 at = HunterStartPoint->transform()->position();
        h->transform()->SetPosition(at);
        if (h->RigidBody) h->RigidBody->SetPosition({at.x, at.y});
    }
    // The level goes in before Reset and InitData, and the health is filled after them from the
    // resulting MaxHealth.
    h->Level = rowLevel;
    h->Reset();
    h->InitData();
    if (h->CurrentHealth) h->CurrentHealth->SetHealth(h->CurrentHealth->MaxHealth);
    // Earlier hunters get the higher index: a wave of 3 gives 3, 2, 1. Other hunter types are left
    // as they are.
    if (auto* w = dynamic_cast<WarriorsHunterController*>(h)) w->SetZIndex(max - i);
}

void WarriorsMode::SkillListClick(int i) {
    const GameManager* gm = GameManager::Instance();
    // The range is tested before the index is used. A value of 0 or more means still recharging,
    // so the click is ignored.
    if (i < 0 || i >= int(gm->WarriorsSkillCD.size()) || gm->WarriorsSkillCD[size_t(i)] >= 0) return;
    GUIManager::Instance()->ShowWarriorsSkillPopup(i);
}
