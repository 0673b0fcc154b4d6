// The talent page: the tree's build and look, the detail card, the unlock and the show.
#include "menus/TalentPopup.h"

#include "data/DataManager.h"
#include "data/ToolsLanguageText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/Material.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/ScrollRect.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/MsgHandler.h"
#include "framework/ResManager.h"
#include "menus/MenuBottomUI.h"
#include "services/SocialManager.h"
#include "shop/RedDot.h"
#include "shop/ScrollViewNevigation.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>

// Builds the talent tree from the table once, in Awake, by cloning two item templates, and later
// only refreshes those clones. ApplyItemLook does the work per item and also records the last item
// of each column and the last owned one; lines, background, hand and opening scroll all depend on
// these records, so rows must be handled in table order. A click on an item fills the shared
// detail card, whose button checks, pays, saves and then refreshes everything that shows
// ownership. Icons load one by one in the background from a queue.
KM_REGISTER_COMPONENT(TalentEvent);
KM_REGISTER_COMPONENT_BASE(TalentPopup, BaseWindow);
KM_REGISTER_FIELDS(TalentPopup);
KM_REGISTER_METHODS(TalentPopup, KM_METHOD(TalentPopup, Hide), KM_METHOD(TalentPopup, RefreshList),
                    KM_METHOD(TalentPopup, OnDetailBtnClick));

namespace {
constexpr std::string_view kTag = "TalentPopup";
constexpr std::string_view kIconKey = "Assets/RiDoro/Images/TalentIcon/";
// The first two are values of a row's posType. kNone in a row's need column means that no other
// talent is required first.
constexpr int kMainColumn = 1, kHidden = 9, kNone = -1;
// Index of the third row; the pointing hand goes away once that talent is owned.
constexpr size_t kHandRow = 2;
const engine::Vec2 kHandFromFirstItem{600, 190}, kHandFromCardButton{110, -50};
constexpr float kCardOwned = 420, kCardToBuy = 520, kDetailOwned = 120, kDetailToBuy = 230;

engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
    engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
engine::RectTransform* RectOf(engine::GameObject* o) {
    return o ? dynamic_cast<engine::RectTransform*>(o->transform()) : nullptr;
}
void Grey(engine::GameObject* o, bool grey) {
    if (auto* img = o ? o->GetComponent<engine::Image>() : nullptr)
        img->SetMaterial(grey ? engine::Material::Grey() : nullptr);
}
/// The price column as an integer; a price that is no number can never be paid.
std::optional<int> Price(const Talent& row) {
    const std::string& s = row.lockTimes();
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be one number that fits an int: "300" gives 300, while an empty text,
    // "300x" or an overflowing number gives nullopt.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}
/// The stage number of a `Levels` id, or nullopt when no row has it.
std::optional<int> StageOf(int levelsId) {
    auto row = DataManager::Instance().GetLevelsById(levelsId);
    if (!row) return std::nullopt;
    return row->level();
}
std::string RowText(const Talent& row, std::string_view key) {
    // A failed text lookup is logged and becomes an empty string, so one bad row does not stop the
    // card or a tip from being shown.
    try {
        return Tools::GetLanguageText(engine::Localization::CurrentLanguageCode(), row, key);
    } catch (const std::exception& e) {
        engine::LogWarn(kTag, e.what());
        return {};
    }
}
void Tip(std::string_view term, std::string_view param = {}, std::string value = {}) {
    GUIManager* hub = GUIManager::Instance();
    if (!hub) return;
    // The parameter is set before the term is translated, so that the text can take up the new
    // value.
    if (!param.empty() && hub->LocParamsManager)
        hub->LocParamsManager->SetParameterValue(std::string(param), std::move(value), false);
    hub->ShowTip(engine::Localization::GetTranslation(std::string(term)));
}
} // namespace

const engine::FieldTable<TalentPopup>& TalentPopup::Fields() {
    static const auto t = engine::FieldTable<TalentPopup>().Add("RedDotPrefab", &TalentPopup::RedDotPrefab);
    return t;
}

bool TalentPopup::Owned(int id) const {
    // Looks only at the saved list. The full-talent flags are not considered here; ApplyItemLook
    // adds them for the look of an item.
    const auto& owned = DataManager::Instance().GameData.Talent;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

void TalentPopup::Awake() {
    BaseWindow::Awake();
    engine::GameObject* page = gameObject();
    scroll_ = engine::Ref<engine::GameObject>(Child(page, "BGImage/Scroll View"));
    content_ = engine::Ref<engine::GameObject>(Child(page, "BGImage/Scroll View/Viewport/Content"));
    engine::GameObject* content = content_.get();
    // Without the list nothing further can work, so the page stays without a tree, touch handler
    // or listeners.
    if (!scroll_ || !content) {
        engine::LogError(kTag, "the page has no list \"BGImage/Scroll View/Viewport/Content\"");
        return;
    }
    item_ = engine::Ref<engine::GameObject>(Child(content, "Item"));
    itemEx_ = engine::Ref<engine::GameObject>(Child(content, "ItemEx"));
    levelBg_ = engine::Ref<engine::GameObject>(Child(content, "LevelBg"));
    detail_ = engine::Ref<engine::GameObject>(Child(content, "DetailPopup"));
    bgTop_ = engine::Ref<engine::GameObject>(Child(content, "BgTop"));
    bgLine_ = engine::Ref<engine::GameObject>(Child(content, "BgLine"));
    hand_ = engine::Ref<engine::GameObject>(Child(content, "HandAnimation"));
    // 1.
    for (engine::GameObject* o : {item_.get(), itemEx_.get(), levelBg_.get(), detail_.get(), hand_.get()})
        if (o) o->SetActive(false);
    if (engine::GameObject* badge = RedDotPrefab.get()) badge->SetActive(false);
    // 2.
    BuildTree();
    // 3.
    engine::Ref<TalentPopup> self(this);
    auto* touch = scroll_->AddComponent<TalentEvent>();
    touch->Call = [self] {
        if (!self) return;
        // The card is closed first because MatchHand checks whether it is open, and only then
        // returns the hand to its place near the first item.
        self->CloseDetail();
        self->MatchHand();
    };
    ScreenKit::WireTo(this, "BGImage/Scroll View/Viewport/Content/DetailPopup/Button",
                      &TalentPopup::OnDetailBtnClick);
    engine::Messenger::AddListener(
        "ChangeLanguage",
        [self] {
            // Only the card's texts are redrawn for the new language. The callback tests the Ref
            // since the message can arrive when the page no longer exists.
            if (self) self->InitView();
        },
        gameObject());
}

void TalentPopup::BuildTree() {
    DataManager& dm = DataManager::Instance();
    const auto& rows = dm.Talents();
    engine::GameObject* content = content_.get();
    // 1.
    iconWait_.clear();
    // Only main-column rows add height, because a side item shares the height of a main item. Ten
    // main rows give 10 * kRowStep + kExtraHeight.
    const auto f =
        std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r->posType() == kMainColumn; });
    if (engine::RectTransform* rt = RectOf(content))
        rt->SetSizeDelta({rt->sizeDelta().x, float(f) * kRowStep + kExtraHeight});
    int g = 0;
    // 2.
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (row->posType() == kHidden) continue;
        const bool main = row->posType() == kMainColumn;
        engine::GameObject* source = main ? item_.get() : itemEx_.get();
        if (!source) continue;
        engine::GameObject* item = engine::Instantiate(source, content->transform());
        item->SetName("Talent" + std::to_string(row->id()));
        item->SetActive(true);
        // A side item takes the height of the latest main item, which ApplyItemLook stored in
        // lastItemPos_, so a side row has to follow its main row in the table. For main, main,
        // side the third item sits level with the second.
        const float y = main ? float(g++) * kRowStep + kFirstRowY : lastItemPos_.y;
        item->transform()->SetLocalPosition({main ? kMainX : kSideX, y, 0});
        // 3.
        if (row->level() != lastLevel_ && levelBg_) {
            lastLevel_ = row->level();
            engine::GameObject* label = engine::Instantiate(levelBg_.get(), content->transform());
            label->SetActive(true);
            label->transform()->SetLocalPosition({0, y, 0});
            const std::optional<int> stage = StageOf(row->level());
            if (!stage) engine::LogWarn(kTag, "talent " + std::to_string(row->id()) + " names no stage");
            if (auto* t = label->GetComponentInChildren<engine::Text>()) {
                t->SetText(stage ? std::to_string(*stage) : "?");
                // The next stage after the progress still counts as reached: with progress 4,
                // stage 5 keeps its normal look and stage 6 turns grey. OnDetailBtnClick uses the
                // same limit. A level without a stage shows "?" and is not greyed.
                t->SetMaterial(stage && *stage > dm.MultiLevelProgress() + 1 ? engine::Material::Grey()
                                                                             : nullptr);
            }
            Grey(label, stage && *stage > dm.MultiLevelProgress() + 1);
        }
        // 4.
        items_.emplace_back(engine::Ref<engine::GameObject>(item), row);
        // The position has to be set by now, since this call reads it to measure the connecting
        // line and to store the column's last position.
        ApplyItemLook(item, *row);
        // 5.
        if (i == 0)
            if (engine::RectTransform* rt = RectOf(item))
                tempHandPos_ = rt->anchoredPosition() + kHandFromFirstItem;
    }
    // 6.
    if (engine::GameObject* line = Child(lastItem_.get(), "Line")) line->SetActive(false);
    if (engine::GameObject* line = Child(lastItemEx_.get(), "Line")) line->SetActive(false);
    // The clones were added after the card, so it is moved behind them in the child order to be
    // drawn on top. MatchHand then does the same for the hand.
    if (detail_) detail_->transform()->SetAsLastSibling();
    // Both calls need the finished loop: the background reads the last owned item and the hand
    // reads tempHandPos_.
    InitBg();
    MatchHand();
    // 7.
    LoadIcons().Named("TalentPopup.LoadIcons").Forget();
}

// Runs for each item at the build and again at every refresh, so it must bear repeating: an
// existing badge is found by its name and reused, and an image still waiting for its icon is not
// queued twice.
void TalentPopup::ApplyItemLook(engine::GameObject* item, const Talent& row) {
    DataManager& dm = DataManager::Instance();
    // 1.
    for (const char* name : {"Red", "Name", "ID"})
        if (engine::GameObject* c = Child(item, name)) c->SetActive(false);
    engine::GameObject* badge = Child(item, "RedDot");
    if (!badge && RedDotPrefab) {
        badge = engine::Instantiate(RedDotPrefab.get(), item->transform());
        badge->SetName("RedDot");
        if (auto* dot = badge->GetComponent<shop::RedDot>()) dot->ID = row.functionId();
    }
    // 2.
    if (auto* icon =
            item->transform()->Find("Icon") ? Child(item, "Icon")->GetComponent<engine::Image>() : nullptr) {
        const bool queued = std::any_of(iconWait_.begin(), iconWait_.end(),
                                        [icon](const auto& w) { return w.first.get() == icon; });
        if (!queued) iconWait_.emplace_back(engine::Ref<engine::Image>(icon), row.path());
    }
    // 3.
    const GameDataStruct& r = dm.GameData;
    // Either full-talent flag makes every item look owned without adding anything to the saved
    // list.
    const bool owned = r.startWithFullTalentAllTime || r.startWithFullTalentOnce || Owned(row.id());
    for (engine::GameObject* o : {item, Child(item, "Line"), Child(item, "Icon")})
        Grey(o, !owned);
    if (owned) {
        // Each owned item overwrites the one before, so after a full pass this is the last owned
        // in table order: with rows 1, 2 and 4 owned it is row 4. The background and the opening
        // scroll both aim at it.
        lastHasItem_ = engine::Ref<engine::GameObject>(item);
        target_ = lastHasItem_;
    }
    if (badge) badge->SetActive(!owned && dm.MatchTalentCanBuy(row));
    // 4.
    const bool main = row.posType() == kMainColumn;
    // References select the records of the item's own column, so the code below serves both
    // columns and keeps their lines apart.
    engine::Ref<engine::GameObject>& last = main ? lastItem_ : lastItemEx_;
    engine::Vec2& lastPos = main ? lastItemPos_ : lastItemExPos_;
    const engine::Vec3 here = item->transform()->localPosition();
    if (engine::GameObject* earlier = last.get(); earlier && earlier != item)
        if (engine::RectTransform* line = RectOf(Child(earlier, "Line"))) {
            const float h = RectOf(item) ? RectOf(item)->sizeDelta().y : 0;
            // The line belongs to the earlier item and spans the gap to this one plus a small
            // overlap. With items at 100 and 400 and a height of 120, the main column gets 300 -
            // 120 + 20 = 200 and the side column 210.
            line->SetSizeDelta({line->sizeDelta().x, here.y - lastPos.y - h + (main ? 20.f : 30.f)});
        }
    // Stored only after the line was measured, because the measurement needs the previous item's
    // position.
    last = engine::Ref<engine::GameObject>(item);
    lastPos = {here.x, here.y};
    // 5.
    engine::Ref<TalentPopup> self(this);
    engine::Ref<engine::GameObject> view(item);
    // The click handler keeps its own shared pointer to the row, so the data lasts as long as the
    // handler. If the id has no row, ItemClickEvent ignores the click.
    std::shared_ptr<const Talent> data = DataManager::Instance().GetTalentById(row.id());
    ScreenKit::Wire(item, [self, view, data] {
        if (self && view) self->ItemClickEvent(view.get(), data);
    });
}

void TalentPopup::RefreshList() {
    // The records are cleared so the pass starts like a fresh build. Otherwise the first item
    // would be measured against the last one of the previous pass, giving that item's line a
    // negative length.
    lastItem_ = lastItemEx_ = lastHasItem_ = target_ = {};
    for (const auto& [view, row] : items_)
        if (view) ApplyItemLook(view.get(), *row);
    if (engine::GameObject* line = Child(lastItem_.get(), "Line")) line->SetActive(false);
    if (engine::GameObject* line = Child(lastItemEx_.get(), "Line")) line->SetActive(false);
    MatchHand();
}

engine::Task<void> TalentPopup::LoadIcons() {
    engine::Ref<TalentPopup> self(this);
    while (self && !self->iconWait_.empty()) {
        // The entry is copied and removed before the wait, so the queue may change meanwhile
        // without harming this one. A failed load is logged and the loop moves on to the next
        // icon.
        auto [image, name] = self->iconWait_.front();
        self->iconWait_.erase(self->iconWait_.begin());
        engine::Sprite sprite;
        try {
            sprite = co_await ResManager::Instance().LoadAssetAsync<engine::Sprite>(std::string(kIconKey) +
                                                                                    name + ".png");
        } catch (const std::exception& e) {
            engine::LogWarn(kTag, std::string("talent icon ") + name + ": " + e.what());
            continue;
        }
        // The image may be gone after the wait. Its size is set after the sprite because the
        // native size comes from the sprite.
        if (engine::Image* img = image.get()) {
            img->SetSprite(sprite);
            img->SetNativeSize();
        }
    }
}

void TalentPopup::InitBg() {
    engine::RectTransform* content = RectOf(content_.get());
    engine::RectTransform* top = RectOf(bgTop_.get());
    engine::RectTransform* line = RectOf(bgLine_.get());
    if (!content || !top || !line) return;
    const float height = content->sizeDelta().y;
    // With nothing owned, the top part covers the full height and the line lies at 0.
    if (!lastHasItem_) {
        top->SetSizeDelta({top->sizeDelta().x, height});
        top->SetLocalPosition({top->localPosition().x, height / 2, 0});
        line->SetLocalPosition({line->localPosition().x, 0, 0});
        return;
    }
    const float y = lastHasItem_->transform()->localPosition().y;
    // The top part fills the space from the last owned item up to the end of the list, placed by
    // its centre. For a height of 3000 and an item at 1200 it is 1800 tall, centred at 2100, with
    // the line at 1200.
    top->SetSizeDelta({top->sizeDelta().x, height - y});
    top->SetLocalPosition({top->localPosition().x, y + (height - y) / 2, 0});
    line->SetLocalPosition({line->localPosition().x, y, 0});
}

void TalentPopup::MatchHand() {
    engine::GameObject* hand = hand_.get();
    if (!hand) return;
    const auto& rows = DataManager::Instance().Talents();
    // The size test guards the index. With fewer than three rows the hand is never hidden here.
    if (rows.size() > kHandRow && Owned(rows[kHandRow]->id())) {
        hand->SetActive(false);
        return;
    }
    // While the card is open the hand stays where InitDetailPopup put it, beside the card's
    // button.
    if (!detail_ || !detail_->activeSelf())
        if (engine::RectTransform* rt = RectOf(hand)) rt->SetAnchoredPosition(tempHandPos_);
    hand->SetActive(true);
    hand->transform()->SetAsLastSibling();
}

void TalentPopup::ItemClickEvent(engine::GameObject* item, std::shared_ptr<const Talent> row) {
    engine::GameObject* card = detail_.get();
    if (!card || !item || !row) return;
    // The selection is stored and the card switched on before InitDetailPopup runs, since that
    // reads selectData_ and ends in MatchHand, which checks whether the card is open.
    selectData_ = std::move(row);
    selectItem_ = engine::Ref<engine::GameObject>(item);
    card->SetActive(true);
    engine::Vec3 at = item->transform()->localPosition();
    // The card opens at the item, held inside the list's width so that no edge of it is cut off.
    engine::RectTransform* cardRect = RectOf(card);
    engine::RectTransform* content = RectOf(content_.get());
    if (cardRect && content) {
        // For a list 1000 wide and a card 600 wide the room is 200, so an item at -350 opens the
        // card at -200. The lower bound of 0 keeps the clamp limits in order when the card is
        // wider than the list; the card is then centred.
        const float room = std::max(0.f, (content->sizeDelta().x - cardRect->sizeDelta().x) / 2);
        at.x = std::clamp(at.x, -room, room);
    }
    card->transform()->SetLocalPosition(at);
    InitDetailPopup();
}

void TalentPopup::InitView() {
    InitDetailPopup();
}

void TalentPopup::InitDetailPopup() {
    engine::GameObject* card = detail_.get();
    // Also reached on a language change, when no item may have been picked yet; there is nothing
    // to fill in then.
    if (!card || !selectData_) return;
    const Talent& row = *selectData_;
    if (engine::GameObject* t = Child(card, "Title")) ScreenKit::SetText(t, RowText(row, "name"));
    if (engine::GameObject* t = Child(card, "Detail")) ScreenKit::SetText(t, RowText(row, "detail"));
    if (engine::GameObject* t = Child(card, "Button/Cost")) ScreenKit::SetText(t, row.lockTimes());
    engine::GameObject* button = Child(card, "Button");
    engine::RectTransform* cardRect = RectOf(card);
    if (engine::RectTransform* hand = RectOf(hand_.get()); hand && cardRect && RectOf(button))
        hand->SetAnchoredPosition(cardRect->anchoredPosition() + RectOf(button)->anchoredPosition() +
                                  kHandFromCardButton);
    const bool owned = Owned(row.id());
    if (button) button->SetActive(!owned);
    // An owned talent has no button, so the card is shorter and the text reaches lower: 420 and
    // 120 against 520 and 230.
    if (cardRect) cardRect->SetSizeDelta({cardRect->sizeDelta().x, owned ? kCardOwned : kCardToBuy});
    if (engine::RectTransform* detail = RectOf(Child(card, "Detail")))
        detail->SetOffsetMin({detail->offsetMin().x, owned ? kDetailOwned : kDetailToBuy});
    // Called last: if the card is closed, this moves the hand from the button spot set above back
    // to the first item.
    MatchHand();
}

void TalentPopup::CloseDetail() {
    if (engine::GameObject* card = detail_.get()) card->SetActive(false);
}

// Each refusal returns before anything is changed, so coins and the talent list are touched only
// once all the conditions are met.
void TalentPopup::OnDetailBtnClick() {
    if (!selectData_) return;
    const Talent& row = *selectData_;
    DataManager& dm = DataManager::Instance();
    // 1.
    const std::optional<int> stage = StageOf(row.level());
    if (!stage) {
        engine::LogWarn(kTag, "talent " + std::to_string(row.id()) + " names no stage: it cannot be bought");
        return;
    }
    // With progress 4, stage 5 can be bought and stage 6 is refused with a tip that names the
    // stage.
    if (dm.MultiLevelProgress() + 1 < *stage)
        return Tip("TipNeedPassLevel", "TipNeedPassLevelName", std::to_string(*stage));
    // 2.
    if (row.need() != kNone && !Owned(row.need())) {
        auto need = dm.GetTalentById(row.need());
        // If the required talent has no row, the tip shows its id instead of a name.
        return Tip("TipNeedTalent", "TipNeedTalentName",
                   need ? RowText(*need, "name") : std::to_string(row.need()));
    }
    // 3.
    const std::optional<int> price = Price(row);
    if (!price)
        engine::LogWarn(kTag, "talent " + std::to_string(row.id()) + " has no price: it cannot be bought");
    // A price equal to the balance is enough: 300 coins buy a talent for 300 and leave 0. A price
    // that is no number gets the same tip as too few coins.
    if (!price || dm.Coin() < *price) return Tip("TipNoCoins");
    // 4. A talent already owned (a full-talent flag shows it so) is not listed twice.
    if (Owned(row.id())) return;
    dm.SetCoin(dm.Coin() - *price);
    SocialManager::Instance().LogDICEvent("resource_spend", {{"mode", dm.GetModeString()},
                                                             {"level", dm.GetModeLevelNew()},
                                                             {"resource_type", std::string("0")},
                                                             {"spend_source", std::string("3")},
                                                             {"gemsuse_id", std::to_string(row.id())},
                                                             {"gemsuse_amount", *price},
                                                             {"amount", 1}});
    dm.GameData.Talent.push_back(row.id());
    // Saved after both the payment and the new entry, so the two are written together.
    dm.SaveData();
    SocialManager::Instance().LogEventEn("Game_Talent",
                                         std::to_string(row.id()) + "_" + std::to_string(dm.Coin()));
    engine::LogInfo(kTag, "talent " + std::to_string(row.id()) + " unlocked");
    Tip("TipGetTalent", "TipGetTalentName", RowText(row, "name"));
    // The card closes before RefreshList, whose final MatchHand then finds it closed. InitBg has
    // to come after RefreshList, because only that pass updates the last owned item.
    CloseDetail();
    RefreshList();
    InitDetailPopup();
    InitBg();
    // The bottom bar is looked up by name two levels above the page, and each step may be missing,
    // in which case its refresh is skipped.
    if (engine::Transform* parent = transform()->parent())
        if (engine::Transform* grand = parent->parent())
            if (engine::Transform* bar = grand->Find("BottomUI"))
                if (auto* bottom = bar->gameObject()->GetComponent<MenuBottomUI>())
                    bottom->RefreshTalentPayments();
    engine::Messenger::Broadcast("MatchRedDot");
}

void TalentPopup::Show() {
    ShowSteps().Named("TalentPopup.Show").Forget();
}

engine::Task<void> TalentPopup::ShowSteps() {
    engine::Ref<TalentPopup> self(this);
    // 1.
    gameObject()->SetActive(true);
    // Lets one frame pass after the page is switched on before the list is scrolled; the page can
    // vanish in that time, hence the new look at the Ref.
    co_await engine::DelayFrame(1);
    TalentPopup* page = self.get();
    if (!page) co_return;
    // 2.
    auto* scroll = page->scroll_ ? page->scroll_->GetComponent<engine::ScrollRect>() : nullptr;
    // Position 0 is the bottom of the list, where the tree begins, since the items' heights grow
    // with each main row. The glide then starts from there.
    if (scroll) scroll->SetVerticalNormalizedPosition(0);
    // 3.
    page->GlideToTarget().Named("TalentPopup.GlideToTarget").Forget();
    // 4.
    engine::Messenger::Broadcast("MatchRedDot");
}

engine::Task<void> TalentPopup::GlideToTarget() {
    engine::Ref<TalentPopup> self(this);
    co_await engine::WaitForSeconds(0.01f);
    TalentPopup* page = self.get();
    // With no owned talent there is no target, and the list stays at the bottom.
    if (!page || !page->target_) co_return;
    auto* nav = page->scroll_ ? page->scroll_->GetComponent<ScrollViewNevigation>() : nullptr;
    if (nav) nav->Nevigate(RectOf(page->target_.get()), true);
}

void TalentPopup::Hide() {
    gameObject()->SetActive(false);
    // The first pair of brackets fetches the callback and the second runs it. It is tested first
    // because it may be empty, and the page is already hidden when it runs.
    if (CloseCall()) CloseCall()();
}
