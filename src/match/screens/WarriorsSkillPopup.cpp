// The warriors power-up offer.
#include "match/screens/WarriorsSkillPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/world/i18n/Localization.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/Room.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "match/screens/ScreenAds.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

// Offers the power-up chosen by `select` and applies it once the rewarded video is earned. Show
// picks the index and its view, the take button goes through the ad gate to Claim, and Claim
// changes the match through GameManager. Enabling pauses the match, and both Claim and the close
// button end in Hide, which lets it run again.
KM_REGISTER_COMPONENT_BASE(WarriorsSkillPopup, BaseWindow);
KM_REGISTER_FIELDS(WarriorsSkillPopup);

const engine::FieldTable<WarriorsSkillPopup>& WarriorsSkillPopup::Fields() {
    static const auto t = engine::FieldTable<WarriorsSkillPopup>().Add("Views", &WarriorsSkillPopup::Views);
    return t;
}

void WarriorsSkillPopup::Awake() {
    BaseWindow::Awake();
    using engine::Localization;
    engine::GameObject* root = gameObject();
    ScreenKit::SetText(root, "BG/Header/Title", Localization::GetTranslation("WarriorsSkillTitle"));
    ScreenKit::SetText(root, "BG/TakeBtn/Label", Localization::GetTranslation("Free"));
    // The index is part of the translation key, so the order of Views must match the texts:
    // Views[1] reads "WarriorsSkill1Name" and "WarriorsSkill1Des". An empty entry is skipped
    // without shifting the others.
    for (size_t i = 0; i < Views.size(); ++i) {
        engine::GameObject* v = Views[i].get();
        if (!v) continue;
        ScreenKit::SetText(v, "Name", Localization::GetTranslation(engine::Str("WarriorsSkill", i, "Name")));
        ScreenKit::SetText(v, "Des", Localization::GetTranslation(engine::Str("WarriorsSkill", i, "Des")));
    }
    ScreenKit::WireTo(this, "BG/TakeBtn", &WarriorsSkillPopup::VideoClick);
    ScreenKit::WireTo(this, "BG/CloseBtn", &WarriorsSkillPopup::Hide);
}

void WarriorsSkillPopup::OnEnable() {
    GUIManager::Instance()->SetIsPause(true);
}

void WarriorsSkillPopup::Show(int no) {
    gameObject()->SetActive(true);
    select = no;
    // With `no` 1, Views[1] is shown and the others are hidden; an index outside the list hides
    // them all.
    for (size_t i = 0; i < Views.size(); ++i)
        if (Views[i]) Views[i]->SetActive(int(i) == no);
}

void WarriorsSkillPopup::VideoClick() {
    engine::Ref<WarriorsSkillPopup> self(this);
    // The tag takes `select` at the press, while Claim reads it again when the reward arrives.
    ScreenAds::RewardGate(engine::Str("cModeSkill_", select), [self] {
        if (WarriorsSkillPopup* p = self.get()) p->Claim();
    });
}

void WarriorsSkillPopup::Claim() {
    GameManager* gm = GameManager::Instance();
    // Keeps the index valid for the write to WarriorsSkillCD below: with three entries, -1 and 3
    // only close the popup.
    if (select < 0 || select >= int(gm->WarriorsSkillCD.size())) {
        Hide();
        return;
    }
    MatchEvents::Add(engine::Str("WarriorsSkill ", select));
    if (select == 0) {
        gm->SetDuobleYied(true);
    } else if (select == 1) {
        PlayerController* farmer = gm->PlayerController.get();
        if (Room* room = farmer ? farmer->CurrentRoom.get() : nullptr)
            UpgradeRoom(*room);
        else
            engine::LogWarn("WarriorsSkillPopup", "the farmer has no room to upgrade");
    } else {
        HurtAllHunters();
    }
    // Set after the power-up has been applied; the range test above makes this index valid.
    gm->WarriorsSkillCD[size_t(select)] = 0;
    Hide();
}

void WarriorsSkillPopup::UpgradeRoom(Room& room) {
    if (room.Floors)
        for (engine::Transform* c : room.Floors->transform()->children())
            if (auto* g = c->gameObject()->GetComponent<BuildingGround>()) g->Upgrade();
    if (room.BedGround) room.BedGround->Upgrade();
}

void WarriorsSkillPopup::HurtAllHunters() {
    // A copy: a death may add to or reorder nothing here, but the list is the match's.
    const auto hunters = GameManager::Instance()->HunterControllers;
    // The blow is the maximum, not the health left: a hunter with 300 of 900 takes 900. Empty
    // entries and hunters without a health component are skipped.
    for (const auto& h : hunters)
        if (h && h->CurrentHealth) h->CurrentHealth->Hurt(h->CurrentHealth->MaxHealth, nullptr, true);
}

void WarriorsSkillPopup::Hide() {
    // The close call runs first and the unpause follows, so the match runs afterwards even if that
    // call had set the pause.
    if (CloseCall()) CloseCall()();
    GUIManager::Instance()->SetIsPause(false);
    gameObject()->SetActive(false);
}
