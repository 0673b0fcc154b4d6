// The bottom bar's tabs and the full-talent offers.
#include "menus/MenuBottomUI.h"

#include <set>

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/motion/TweenShortcuts.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/MsgHandler.h"
#include "services/RewardAdGate.h"
#include "shop/MenuServices.h"
#include "ui/GUIManager.h"

// Keeps one piece of tab state, select, and repaints the whole bar from it. Tab clicks and the two
// popup messages go through BottomBtnChange, which stores the tab and calls SelectBtn. The offer
// panel holds no state of its own: RefreshTalentPayments works it out from the saved record at
// start, on opening the talent tab, after a language change and after a grant. Both offer handlers
// set a flag in the record and finish in AfterTalentGrant, which saves before it redraws.
KM_REGISTER_COMPONENT_BASE(MenuBottomUI, BaseWindow);
KM_REGISTER_FIELDS(MenuBottomUI);

namespace {
// A selected tab's icon sits at 60 and full size; the others rest at 0 and 0.6.
constexpr float kIconUpY = 60, kIconScaleDown = 0.6f;

// Null in gives null out, so lookups can be chained without a test at each step.
engine::GameObject* At(engine::GameObject* o, std::string_view path) {
    engine::Transform* t = o ? o->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
engine::RectTransform* Rect(engine::GameObject* o) {
    return o ? dynamic_cast<engine::RectTransform*>(o->transform()) : nullptr;
}
void Listen(engine::GameObject* owner, const char* message, std::function<void()> fn) {
    engine::Messenger::AddListener(message, std::move(fn), owner);
}
} // namespace

void MenuBottomUI::Awake() {
    BaseWindow::Awake();
    // The callbacks hold this Ref instead of the raw pointer and test it at each call, because a
    // click or message may come when the bar is gone.
    engine::Ref<MenuBottomUI> self(this);
    for (size_t i = 0; i < btns.size(); ++i)
        if (engine::Button* b = btns[i].get())
            b->onClick().AddListener([self, i] {
                // The button's index is its tab, so btns must keep the order of the enum: index 4
                // selects Talent.
                if (MenuBottomUI* bar = self.get()) bar->BottomBtnChange(GameModes(int(i)));
            });
    SelectBtn();
    // SelectBtn refreshes the offers only when the talent tab is selected, so the first labels are
    // set here.
    RefreshTalentPayments();
    auto wire = [this, self](std::string_view path, void (MenuBottomUI::*action)()) {
        engine::GameObject* o = At(TalentPayments.get(), path);
        engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!b) return;
        // Clearing first leaves a single action on the button, so one click cannot run an offer
        // twice.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([self, action] {
            if (MenuBottomUI* bar = self.get()) (bar->*action)();
        });
    };
    wire("PayBG/Pay", &MenuBottomUI::OnTalentPayClicked);
    wire("VideoBG/Video", &MenuBottomUI::OnTalentVideoClicked);
    Listen(gameObject(), "ShowTalentPopup", [self] {
        if (self) self->BottomBtnChange(GameModes::Talent);
    });
    Listen(gameObject(), "ShowCheckPopup", [self] {
        if (self) self->BottomBtnChange(GameModes::Menu);
    });
    Listen(gameObject(), "ChangeLanguage", [self] {
        if (self) self->RefreshTalentPayments();
    });
}

// Choosing the tab that is already selected is not filtered out: the animation replays, and for
// the shop the event is logged again.
void MenuBottomUI::BottomBtnChange(GameModes sel) {
    select = sel;
    SelectBtn();
}

void MenuBottomUI::SelectBtn() {
    if (select == GameModes::Shop) MenuServices::LogEventEn("Game_Shop", "In");
    if (engine::GameObject* panel = TalentPayments.get()) {
        panel->SetActive(select == GameModes::Talent);
        if (select == GameModes::Talent) RefreshTalentPayments();
    }
    for (size_t i = 0; i < btns.size(); ++i) {
        engine::Button* b = btns[i].get();
        if (!b) continue;
        const bool selected = int(i) == int(select);
        const engine::Sprite& sprite = selected ? selectSprite : defaultSprite;
        if (auto* image = b->gameObject()->GetComponent<engine::Image>()) image->SetSprite(sprite);
        // The tab takes the size of its picture; without a sprite it keeps the size it has.
        if (engine::RectTransform* r = Rect(b->gameObject()); r && sprite)
            engine::TweenSize(r, {sprite.rect().width, sprite.rect().height}, time);
        if (engine::RectTransform* icon = Rect(At(b->gameObject(), "Icon"))) {
            engine::TweenAnchorPosY(icon, selected ? kIconUpY : 0, time);
            engine::TweenScale(icon, selected ? 1.f : kIconScaleDown, time);
        }
        engine::GameObject* textObject = At(b->gameObject(), "Text");
        auto* text = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
        if (!text) continue;
        // The label starts invisible at zero scale, so the tweens below grow and fade it in. A
        // deselected label is not deactivated, only shrunk and faded to 0.
        if (selected) {
            textObject->SetActive(true);
            textObject->transform()->SetLocalScale({0, 0, 1});
            text->SetColor({1, 1, 1, 0});
        }
        engine::TweenScale(textObject->transform(), selected ? 1.f : 0.f, time);
        engine::TweenFade(text, selected ? 1.f : 0.f, time);
    }
    GUIManager::Instance()->HideItemTip();
}

size_t MenuBottomUI::OwnedTalentCount() {
    const DataManager& dm = DataManager::Instance();
    // The set drops repeated ids and the loop drops unknown ones. Saved ids 3, 3 and 99 against
    // sheet rows 3 and 4 become {3, 99}; only row 3 erases something, so the result is 1.
    std::set<int> owned(dm.GameData.Talent.begin(), dm.GameData.Talent.end());
    size_t n = 0;
    for (const auto& row : dm.Talents())
        if (owned.erase(row->id()) > 0) ++n;
    return n;
}

void MenuBottomUI::RefreshTalentPayments() {
    engine::GameObject* panel = TalentPayments.get();
    engine::GameObject* pay = At(panel, "PayBG");
    engine::GameObject* video = At(panel, "VideoBG");
    const GameDataStruct& r = DataManager::Instance().GameData;
    auto show = [](engine::GameObject* o, bool shown) {
        if (o) o->SetActive(shown);
    };
    // This is an equality test, so kAllTalents has to change together with the number of talent
    // rows.
    if (OwnedTalentCount() == kAllTalents) {
        show(pay, false);
        show(video, false);
    } else {
        // After the one-match grant only the permanent offer stays; after the permanent grant
        // neither does.
        show(video, !r.startWithFullTalentOnce && !r.startWithFullTalentAllTime);
        show(pay, !r.startWithFullTalentAllTime);
    }
    auto label = [panel](std::string_view path, const char* term) {
        engine::GameObject* o = At(panel, path);
        if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr)
            t->SetText(engine::Localization::GetTranslation(term));
    };
    label("PayBG/Pay/Text", "Perma Unlock All");
    label("VideoBG/Video/Text", "Full Unlock Next Level");
}

void MenuBottomUI::OnTalentVideoClicked() {
    engine::Ref<MenuBottomUI> self(this);
    RewardAdGate::Click("TalentUnlock", [self] {
        // Set before the bar is tested, so the grant reaches the record even if the bar went away
        // in the meantime.
        DataManager::Instance().GameData.startWithFullTalentOnce = true;
        if (MenuBottomUI* bar = self.get()) bar->AfterTalentGrant();
    });
}

void MenuBottomUI::OnTalentPayClicked() {
    DataManager::Instance().GameData.startWithFullTalentAllTime = true;
    AfterTalentGrant();
}

void MenuBottomUI::AfterTalentGrant() {
    DataManager::Instance().SaveData();
    // The popup is reached by path, type name and method name, so the compiler does not check this
    // link: renaming any of them means changing these strings too.
    if (engine::Transform* parent = transform()->parent())
        if (engine::Transform* talent = parent->Find("MainUI/TalentPopup"))
            for (engine::Component* c : talent->gameObject()->GetComponents<engine::Component>())
                if (c->TypeName() == "TalentPopup") MsgHandler::SendByMethodName(c, "RefreshList");
    RefreshTalentPayments();
}

const engine::FieldTable<MenuBottomUI>& MenuBottomUI::Fields() {
    using M = MenuBottomUI;
    static const auto table = engine::FieldTable<M>()
                                  .Add("btns", &M::btns)
                                  .Add("selectSprite", &M::selectSprite)
                                  .Add("defaultSprite", &M::defaultSprite)
                                  .Add("TalentPayments", &M::TalentPayments)
                                  .Add("time", &M::time);
    return table;
}
