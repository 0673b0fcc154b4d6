// The daily login window: its slots and the day's claim.
#include "menus/DailyLoginPopup.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/Image.h"
#include "framework/GameLoader.h"
#include "services/SocialManager.h"
#include "shop/GetItemPopup.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

#include <exception>

// Shows a seven-day reward row and grants the current day's reward once. Each enabling starts a
// fill that marks the slots from DataManager's day counter and claimed flag, then loads the icons
// one by one. A claim grants the reward, records and saves the day, and only then waits for the
// reward popup, to which it hands the close call. Both paths suspend, so they check after each
// wait that the window still exists, and a fill also stops when a newer one has begun.
KM_REGISTER_COMPONENT_BASE(DailyLoginPopup, BaseWindow);
KM_REGISTER_FIELDS(DailyLoginPopup);
KM_REGISTER_METHODS(DailyLoginPopup, KM_METHOD(DailyLoginPopup, Hide));

namespace {
constexpr std::string_view kTag = "DailyLoginPopup";
constexpr int kDays = 7;
// Given on day seven on top of its sheet row. The same amounts are written in SeventhDayItems for
// display, so the two places must be changed together.
constexpr int kSeventhBonusCoins = 1000, kSeventhBonusVouchers = 20;

engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
    engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

/// Highlight, dimming and received mark of a slot or item of day `i` when `c` is the day to claim.
void Mark(engine::GameObject* item, int i, int c, bool claimedToday) {
    // With `c` 3, slots 0 to 2 are received and slot 3 is highlighted; once today is claimed slot
    // 3 is received as well.
    const bool received = i < c || (claimedToday && i == c);
    ScreenKit::Show(item, "Check", i == c);
    ScreenKit::Show(item, "Darken", received);
    ScreenKit::Show(item, "Received", received);
}

void SetIcon(engine::GameObject* item, const engine::Sprite& sprite) {
    engine::GameObject* icon = Child(item, "Icon");
    if (auto* img = icon ? icon->GetComponent<engine::Image>() : nullptr)
        if (sprite) img->SetSprite(sprite);
}

void Gain(const std::string& type, int amount) {
    SocialManager::Instance().LogDICEvent(
        "resource_gain", {{"resource_type", type}, {"gain_source", std::string("0")}, {"amount", amount}});
}
} // namespace

const std::vector<DailyLoginPopup::TempCHeck>& DailyLoginPopup::SeventhDayItems() {
    // Display data only: the claim takes its reward from the sheet row and the bonus constants,
    // not from here.
    static const std::vector<TempCHeck> items{{2, 10005, "DailyLogin/player_5", 1},
                                              {1, 0, "DailyLogin/gem", 1000},
                                              {3, 0, "DailyLogin/AD_Rolls", 20}};
    return items;
}

const engine::FieldTable<DailyLoginPopup>& DailyLoginPopup::Fields() {
    using M = DailyLoginPopup;
    static const auto t = engine::FieldTable<M>()
                              .Add("List", &M::List)
                              .Add("ClaimBtn", &M::ClaimBtn)
                              .Add("HasClaimBtn", &M::HasClaimBtn);
    return t;
}

void DailyLoginPopup::Awake() {
    BaseWindow::Awake();
    engine::Ref<DailyLoginPopup> self(this);
    ScreenKit::Wire(ClaimBtn.get(), [self] {
        if (self) self->ClaimClick().Named("DailyLoginPopup.ClaimClick").Forget();
    });
    ScreenKit::WireTo(this, "BG/CloseBtn", &DailyLoginPopup::Hide);
}

void DailyLoginPopup::OnEnable() {
    InitList().Named("DailyLoginPopup.InitList").Forget();
}

void DailyLoginPopup::Show() {
    gameObject()->SetActive(true);
}

engine::Task<void> DailyLoginPopup::InitList() {
    engine::Ref<DailyLoginPopup> self(this);
    // Each fill takes a new number. If the window is reopened while fill 1 waits for an icon, fill
    // 2 raises the counter and fill 1 stops at its next check.
    const int generation = ++generation_;
    const DataManager& dm = DataManager::Instance();
    // A claim moves CheckDay on at once, so the day just claimed lies one back: CheckDay 4 with
    // today claimed gives `c` 3, the same slot as before the claim.
    const bool claimedToday = dm.HasCheck() == 1;
    // 1.
    const int c = dm.CheckDay() - (claimedToday ? 1 : 0);
    // 2.
    if (engine::GameObject* b = ClaimBtn.get()) b->SetActive(!claimedToday && dm.CheckDay() <= kDays - 1);
    if (engine::GameObject* b = HasClaimBtn.get()) b->SetActive(false);
    // 3.
    const auto rows = dm.Checks();
    // Bounded by the list as well, so a scene with fewer slots fills those it has.
    for (int i = 0; i < kDays && i < int(List.size()); ++i) {
        engine::Ref<engine::GameObject> slot(List[size_t(i)] ? List[size_t(i)]->gameObject() : nullptr);
        if (!slot) continue;
        if (i < kDays - 1) {
            engine::Ref<engine::GameObject> item(Child(slot.get(), "Item"));
            if (!item) continue;
            // Marked before the icon is awaited, so the slot's state does not wait for loading; a
            // slot without a sheet row still gets its marks.
            Mark(item.get(), i, c, claimedToday);
            if (size_t(i) >= rows.size()) continue;
            const auto row = rows[size_t(i)];
            const int type = row->type();
            if (type < 1 || type > 3) continue;
            // A skin is a single item, so its amount is hidden.
            if (type == 2)
                ScreenKit::Show(item.get(), "Num", false);
            else
                ScreenKit::SetText(item.get(), "Num", "X" + std::to_string(row->value()));
            engine::Sprite icon = co_await GameLoader::Instance()->LoadResSprite(row->path(), true);
            // The window is tested first, because reading generation_ needs it alive.
            if (!self || generation != self->generation_) co_return;
            if (item) SetIcon(item.get(), icon);
        } else {
            // Matched by position to the entries of SeventhDayItems, so both lists need the same
            // length and order.
            const char* names[] = {"Layout/Item", "Layout/Item (1)", "Layout/Item (2)"};
            const auto& fixed = SeventhDayItems();
            for (size_t k = 0; k < fixed.size(); ++k) {
                engine::Ref<engine::GameObject> item(slot ? Child(slot.get(), names[k]) : nullptr);
                co_await FillItem(c, i, item, fixed[k]);
                if (!self || generation != self->generation_) co_return;
                // Shown only after its marks, amount and icon have been set.
                if (item) item->SetActive(true);
            }
        }
    }
}

// The reference and the entry are taken by value, so they live in the coroutine while the icon
// loads.
engine::Task<void> DailyLoginPopup::FillItem(int checkDay, int i, engine::Ref<engine::GameObject> item,
                                             TempCHeck tempCHeck) {
    if (!item) co_return;
    Mark(item.get(), i, checkDay, DataManager::Instance().HasCheck() == 1);
    if (tempCHeck.type < 1 || tempCHeck.type > 3) co_return;
    if (tempCHeck.type == 2)
        ScreenKit::Show(item.get(), "Num", false);
    else
        ScreenKit::SetText(item.get(), "Num", "X" + std::to_string(tempCHeck.value));
    engine::Sprite icon = co_await GameLoader::Instance()->LoadResSprite(tempCHeck.path, true);
    // The item may have gone during the load, so the reference is tested again.
    if (item) SetIcon(item.get(), icon);
}

engine::Task<void> DailyLoginPopup::ClaimClick() {
    DataManager& dm = DataManager::Instance();
    // Today's claim is taken once: a claimed day, a finished week or a claim under way do nothing.
    if (claiming_ || dm.HasCheck() == 1 || dm.CheckDay() >= kDays) co_return;
    const auto rows = dm.Checks();
    // CheckDay counts from 0 and serves as the row index: day 7 needs row 6. A missing row ends
    // the claim before anything is granted or recorded.
    if (size_t(dm.CheckDay()) >= rows.size()) {
        engine::LogError(kTag, engine::Str("the Check sheet has no row for day ", dm.CheckDay() + 1));
        co_return;
    }
    // Set before the first suspension, so a second press cannot enter while the popup is awaited.
    // The early exits above come before it and leave it clear.
    claiming_ = true;
    engine::Ref<DailyLoginPopup> self(this);
    // 1.
    const int day = dm.CheckDay();
    const auto row = rows[size_t(day)];
    // Copied out now because the values are needed again after the day has been recorded.
    const int type = row->type(), value = row->value(), itemId = row->itemId();
    // 2. (grant) and 3.
    switch (type) {
    case 1:
        dm.AddCoin(value);
        Gain("0", value);
        break;
    case 2:
        dm.SkinBuy(itemId);
        Gain("1", itemId);
        break;
    case 3:
        dm.AddVideoCash(value);
        Gain("2", value);
        break;
    default:
        // The day is still recorded below, but no reward popup is opened.
        engine::LogWarn(kTag, engine::Str("day ", day + 1, " has a reward of unknown kind ", type));
    }
    if (day == kDays - 1) {
        dm.AddCoin(kSeventhBonusCoins);
        Gain("0", kSeventhBonusCoins);
        dm.AddVideoCash(kSeventhBonusVouchers);
        Gain("2", kSeventhBonusVouchers);
    }
    // 5. Recorded and saved with the grant, before the popup is awaited: a popup that fails to come or a
    // game stopped meanwhile cannot let the same day be claimed again.
    dm.SetHasCheck(1);
    // Day index 6 stores 7, which the test at the top treats as a finished week.
    dm.SetCheckDay(day + 1);
    dm.SaveData();
    engine::LogInfo(kTag, engine::Str("day ", day + 1, " claimed"));
    // 2. (the reward popup) and 4.
    engine::GameObject* popup = nullptr;
    if (type >= 1 && type <= 3) {
        const char* word = type == 1 ? "coin" : type == 2 ? "skin" : "videoCash";
        try {
            popup = co_await GUIManager::Instance()->ShowGetItemPopup(type == 1, word, itemId, value,
                                                                      GetItemPopupOpenFrom::Sign, {});
        } catch (const std::exception& e) {
            // The day is already granted and saved: the window closes all the same.
            engine::LogWarn(kTag, engine::Str("the reward popup did not open: ", e.what()));
        }
    }
    // A window destroyed during the wait has its reward saved already, so nothing more is done.
    if (!self) co_return;
    if (popup) {
        if (auto* reward = popup->GetComponent<GetItemPopup>()) {
            // The call moves to the reward popup, to run when that one closes. Emptying it here
            // keeps Hide below from running it too; without a popup it stays, and Hide runs it.
            reward->CloseCall = self->CloseCall();
            self->SetCloseCall({});
        }
    }
    // 6-7.
    engine::Messenger::Broadcast("MatchRedDot");
    self->claiming_ = false;
    self->Hide();
}

void DailyLoginPopup::Hide() {
    // The window is inactive before the close call runs, so that call may open another window or
    // show this one again.
    gameObject()->SetActive(false);
    if (const auto call = CloseCall()) call();
}
