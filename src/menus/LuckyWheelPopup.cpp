// The lucky wheel: its slots, the spin button, the weighted pick, the grant and the turn.
#include "menus/LuckyWheelPopup.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/motion/TweenShortcuts.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/LayoutRebuilder.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "framework/ResManager.h"
#include "services/RewardAdGate.h"
#include "services/SocialManager.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

// Draws the wheel's slots from the LuckyWheels rows and runs a spin from button to reward popup. A
// tap leads to DoRun, directly for a free spin or through a rewarded video, and there MatchRandom
// stores the winning row index in random. Claim then pays for the spin, grants the reward and
// saves before the wheel moves; the turn merely shows a result already settled. When it ends,
// ShowGet presents the same row. The isRun flag spans this whole path and keeps a second spin from
// starting.
KM_REGISTER_COMPONENT_BASE(LuckyWheelPopup, BaseWindow);
KM_REGISTER_FIELDS(LuckyWheelPopup);
KM_REGISTER_METHODS(LuckyWheelPopup, KM_METHOD(LuckyWheelPopup, Hide),
                    KM_METHOD(LuckyWheelPopup, OnButtonClick), KM_METHOD(LuckyWheelPopup, HideRewardView),
                    KM_METHOD(LuckyWheelPopup, HideNothingView));

namespace {
constexpr std::string_view kTag = "LuckyWheelPopup";
// The pointer's two tweens in DoRun last 1.6 and 1.4 seconds, 3 together, so that it comes to rest
// with the wheel; change them along with this value.
constexpr float kTurnSeconds = 3.f;

engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
    engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Sets the size to the sprite's own width and height times k. A null object, a transform that is
// no RectTransform or an empty sprite leaves the size as it was.
void SizeTo(engine::GameObject* go, const engine::Sprite& s, float k) {
    if (auto* r = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr)
        if (s) r->SetSizeDelta({s.rect().width * k, s.rect().height * k});
}
} // namespace

const engine::FieldTable<LuckyWheelPopup>& LuckyWheelPopup::Fields() {
    using M = LuckyWheelPopup;
    static const auto t = engine::FieldTable<M>()
                              .Add("DiamondIcon", &M::DiamondIcon)
                              .Add("isRun", &M::isRun)
                              .Add("max", &M::max)
                              .Add("random", &M::random);
    return t;
}

void LuckyWheelPopup::Awake() {
    BaseWindow::Awake();
    engine::GameObject* bg = ScreenKit::Need(gameObject(), "BGImage");
    // The two views may be absent, and the methods that hide them check for that. Wheel,
    // ArrowButton and Button are used at once and have to exist.
    rewardView = engine::Ref<engine::GameObject>(Child(bg, "RewardView"));
    nothingView = engine::Ref<engine::GameObject>(Child(bg, "NothingView"));
    wheel = engine::Ref<engine::Transform>(ScreenKit::Need(bg, "Wheel")->transform());
    arrow = engine::Ref<engine::Transform>(ScreenKit::Need(bg, "ArrowButton")->transform());
    button = engine::Ref<engine::Transform>(ScreenKit::Need(bg, "Button")->transform());
    ScreenKit::WireTo(this, "BGImage/Button", &LuckyWheelPopup::OnButtonClick);
    ScreenKit::WireTo(this, "BGImage/CloseBtn", &LuckyWheelPopup::Hide);
}

void LuckyWheelPopup::OnEnable() {
    // OnEnable comes again each time the window is activated; the flag limits the slot loading to
    // the first time. Later changes of the counters reach the button through InitButton in Claim.
    if (started_) return;
    started_ = true;
    InitWheel().Named("LuckyWheelPopup.InitWheel").Forget();
    InitButton();
}

void LuckyWheelPopup::Show() {
    BaseWindow::Show();
    gameObject()->SetActive(true);
}

void LuckyWheelPopup::Hide() {
    // The window is already inactive when the close call runs, so whatever that call opens does
    // not find the wheel still showing.
    gameObject()->SetActive(false);
    if (const auto call = CloseCall()) call();
}

void LuckyWheelPopup::HideRewardView() {
    if (rewardView) rewardView->SetActive(false);
}

void LuckyWheelPopup::HideNothingView() {
    if (nothingView) nothingView->SetActive(false);
}

engine::Task<void> LuckyWheelPopup::InitWheel() {
    engine::Ref<LuckyWheelPopup> self(this);
    const DataManager& dm = DataManager::Instance();
    const auto rows = dm.LuckyWheels();
    // The slots are gathered as references before the first await, because objects can be
    // destroyed while a sprite loads. Slot i shows row i, and a surplus on either side is ignored.
    std::vector<engine::Ref<engine::GameObject>> slots;
    for (int i = 0; i < wheel->childCount(); ++i)
        slots.emplace_back(wheel->GetChild(i)->gameObject());
    for (size_t i = 0; i < slots.size() && i < rows.size(); ++i) {
        engine::GameObject* slot = slots[i].get();
        if (!slot) continue;
        // 1.
        for (int k = 0; k < slot->transform()->childCount(); ++k)
            slot->transform()->GetChild(k)->gameObject()->SetActive(false);
        const auto row = rows[i];
        engine::GameObject* image = Child(slot, "Image");
        auto* img = image ? image->GetComponent<engine::Image>() : nullptr;
        // 2.
        engine::Sprite sprite;
        // Types 0 and 1 need no loading and finish inside the switch. Types 2 to 4 await a sprite
        // and share the code after it; an unknown type leaves the slot with all its children
        // hidden.
        switch (row->type()) {
        case 0:
            ScreenKit::Show(slot, "Miss", true);
            continue;
        case 1:
            ScreenKit::Show(slot, "Image", true);
            ScreenKit::Show(slot, "Text", true);
            if (img) img->SetSprite(self->DiamondIcon);
            ScreenKit::SetText(slot, "Text", "x" + std::to_string(row->value()));
            SizeTo(image, self->DiamondIcon, 0.6f);
            continue;
        case 2: {
            ScreenKit::Show(slot, "Image", true);
            auto skin = dm.GetSkinById(row->itemId());
            // A skin that is not found leaves the sprite empty; the shared code still assigns it,
            // but SizeTo then keeps the old size.
            if (skin) sprite = co_await GameLoader::Instance()->LoadResSprite("Skin/" + skin->path(), true);
            break;
        }
        case 3: {
            ScreenKit::Show(slot, "Image", true);
            ScreenKit::Show(slot, "Text", true);
            ScreenKit::SetText(slot, "Text", "x" + std::to_string(row->value()));
            if (auto b = dm.GetBuildingDataById(row->itemId()))
                sprite = co_await GameLoader::Instance()->LoadResSprite(
                    b->type() == 3 ? "TileImage/" + b->pathEX() : b->path(), true);
            break;
        }
        case 4:
            ScreenKit::Show(slot, "Image", true);
            ScreenKit::Show(slot, "Text", true);
            ScreenKit::SetText(slot, "Text", "x" + std::to_string(row->value()));
            sprite = co_await ResManager::Instance().LoadAssetAsync<engine::Sprite>(
                "Assets/RiDoro/Images/Common/icon_videoCash.png");
            break;
        default:
            continue;
        }
        // The window may have gone during the await, so this check comes before any further use of
        // it. The image is looked up afresh for the same reason, as the pointer taken before the
        // await may no longer be valid.
        if (!self) co_return;
        image = slots[i] ? Child(slots[i].get(), "Image") : nullptr;
        if (auto* im = image ? image->GetComponent<engine::Image>() : nullptr) {
            im->SetSprite(sprite);
            SizeTo(image, sprite, 1.f);
        }
    }
}

void LuckyWheelPopup::InitButton() {
    const DataManager& dm = DataManager::Instance();
    engine::GameObject* b = button ? button->gameObject() : nullptr;
    if (!b) return;
    // Free spins are shown and spent first. One free spin gives "(1)" without the video mark; none
    // free and three by video gives "(3)" with it; none of either gives "(0)" and the darkened
    // look.
    if (dm.LuckyWheelFreeTimes() <= 0) {
        ScreenKit::Show(b, "Video", true);
        ScreenKit::SetText(b, "Layout/Times",
                           "(" + std::to_string(std::max(0, dm.LuckyWheelVideoTimes())) + ")");
        ScreenKit::Show(b, "Darken", dm.LuckyWheelVideoTimes() <= 0);
    } else {
        ScreenKit::Show(b, "Video", false);
        ScreenKit::Show(b, "Darken", false);
        ScreenKit::SetText(b, "Layout/Times", "(" + std::to_string(dm.LuckyWheelFreeTimes()) + ")");
    }
    // The times label has just changed and may differ in width, so the layout is rebuilt now
    // instead of at a later pass.
    if (auto* layout = dynamic_cast<engine::RectTransform*>(ScreenKit::Need(b, "Layout")->transform()))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layout);
}

void LuckyWheelPopup::OnButtonClick() {
    const DataManager& dm = DataManager::Instance();
    // 1. A video already asked for counts as a spin under way.
    if (isRun || RewardAdGate::Busy() || (dm.LuckyWheelFreeTimes() <= 0 && dm.LuckyWheelVideoTimes() <= 0))
        return;
    // 2.
    if (dm.LuckyWheelFreeTimes() > 0) {
        DoRun();
    } else {
        // 3.
        engine::Ref<LuckyWheelPopup> self(this);
        // The spin starts in the callback, which can come much later than the tap. DoRun and Claim
        // therefore check the running flag and the counters again.
        RewardAdGate::Click(kScene, [self] {
            if (self) self->DoRun();
        });
    }
    // 4.
    engine::Messenger::Broadcast("MatchRedDot");
}

// Goes to ShowAd without the checks of OnButtonClick; DoRun still refuses a spin under way, and
// Claim one with no counter left.
void LuckyWheelPopup::DoLuckySpinAD() {
    engine::Ref<LuckyWheelPopup> self(this);
    RewardAdGate::ShowAd(kScene, [self] {
        if (self) self->DoRun();
    });
}

void LuckyWheelPopup::MatchRandom(bool isVideo) {
    MatchRandom(isVideo, engine::Random::Range(0, 100));
}

// Picks the first row whose running total exceeds r, so a weight is the width of that row's range.
// With weights 30, 50 and 20, r from 0 to 29 picks row 0, 30 to 79 row 1 and 80 to 99 row 2. A row
// of weight 0 is not picked, and if the total never exceeds r, random keeps its earlier value.
void LuckyWheelPopup::MatchRandom(bool isVideo, int r) {
    int sum = 0;
    const auto rows = DataManager::Instance().LuckyWheels();
    for (size_t i = 0; i < rows.size(); ++i) {
        sum += isVideo ? rows[i]->videoPro() : rows[i]->freePro();
        if (sum > r) {
            random = int(i);
            return;
        }
    }
}

// Takes one spin from the counters and grants the row in random, then saves both in one go so that
// neither is stored without the other. It returns false, with nothing changed, when random is out
// of range or no spin is left.
bool LuckyWheelPopup::Claim() {
    DataManager& dm = DataManager::Instance();
    const auto rows = dm.LuckyWheels();
    if (random < 0 || size_t(random) >= rows.size()) return false;
    // 2. The counters are read again now: a spin needs one left, and none goes below 0.
    if (dm.LuckyWheelFreeTimes() > 0)
        dm.SetLuckyWheelFreeTimes(dm.LuckyWheelFreeTimes() - 1);
    else if (dm.LuckyWheelVideoTimes() > 0)
        dm.SetLuckyWheelVideoTimes(dm.LuckyWheelVideoTimes() - 1);
    else
        return false;
    // 3-4.
    const auto row = rows[size_t(random)];
    // The event's resource types are not the row types: row type 1 is reported as "0", 2 as "1"
    // and 4 as "2".
    auto gain = [](const char* type, int amount) {
        SocialManager::Instance().LogDICEvent(
            "resource_gain",
            {{"resource_type", std::string(type)}, {"gain_source", std::string("9")}, {"amount", amount}});
    };
    // Type 0 falls to the default: the spin is used up and saved, nothing is granted, and the
    // claim still counts as successful.
    switch (row->type()) {
    case 1:
        dm.AddCoin(row->value());
        gain("0", row->value());
        break;
    case 2:
        dm.SkinBuy(row->itemId());
        gain("1", row->itemId());
        break;
    case 3:
        dm.ShopBuy(row->itemId(), row->value());
        break;
    case 4:
        dm.AddVideoCash(row->value());
        gain("2", row->value());
        break;
    default:
        break;
    }
    // 5.
    dm.SaveData();
    engine::LogInfo(kTag, engine::Str("spin: slot ", random, " of type ", row->type()));
    InitButton();
    return true;
}

// Gives the wheel's final angle, ten full turns back plus a place inside the slot. With 8 slots, s
// is 45; slot 2 and a = 10 give 10 + 90 - 22 - 3600 = -3522, which is 78 degrees, within the half
// slot around the slot's centre at 90. The division is in whole numbers, so slots must not be 0
// and should divide 360 evenly to line up with the picture.
float LuckyWheelPopup::TargetAngle(int slot, int a, int slots) {
    const int s = 360 / slots;
    return float(a + s * slot - s / 2 - 3600);
}

void LuckyWheelPopup::DoRun() {
    // 1.
    if (isRun) return;
    isRun = true;
    // 2-3.
    MatchRandom(false);
    // The reward is settled before the turn, so closing the window midway does not lose it. A
    // refused claim must release isRun, or the button would stay dead.
    if (!Claim()) {
        isRun = false;
        return;
    }
    // 4.
    const int s = 360 / max;
    const float target = TargetAngle(random, engine::Random::Range(1, s), max);
    // 5.
    wheel->SetLocalRotation(0);
    // 6.
    engine::Sequence pointer;
    pointer.Append(engine::TweenLocalRotate(arrow.get(), -15, 1.6f).SetEase(engine::Ease::OutElastic));
    pointer.Append(engine::TweenLocalRotate(arrow.get(), 0, 1.4f).SetEase(engine::Ease::InCirc));
    // 7-8.
    engine::Ref<LuckyWheelPopup> self(this);
    // The wheel was set back to 0 just before, so each spin covers the same distance wherever the
    // last one stopped. The target lies many turns away, hence the Full rotate mode.
    engine::TweenLocalRotate(wheel.get(), target, kTurnSeconds, engine::RotateMode::Full)
        .SetEase(engine::Ease::OutCirc)
        .OnComplete([self] {
            if (!self) return;
            // Cleared before ShowGet, so the next spin does not have to wait for the reward popup.
            self->isRun = false;
            self->ShowGet().Named("LuckyWheelPopup.ShowGet").Forget();
        });
}

engine::Task<void> LuckyWheelPopup::ShowGet() {
    // A wheel closed before the turn ended shows no popup. Nothing is lost, since this method only
    // displays what Claim has already granted.
    if (!gameObject()->activeInHierarchy()) co_return;
    const auto rows = DataManager::Instance().LuckyWheels();
    if (random < 0 || size_t(random) >= rows.size()) co_return;
    const auto row = rows[size_t(random)];
    const char* word = nullptr;
    switch (row->type()) {
    case 0:
        GUIManager::Instance()->ShowTip(engine::Localization::GetTranslation("TipLuckyWheelNothing"));
        co_return;
    case 1:
        word = "coin";
        break;
    case 2:
        word = "skin";
        break;
    case 3:
        word = "item";
        break;
    case 4:
        word = "videoCash";
        break;
    default:
        co_return;
    }
    // The wheel opens over the menu's popup layer: the reward popup must come out above it.
    if (engine::GameObject* layer = engine::GameObject::Find("Canvas/GameUI"))
        layer->transform()->SetAsLastSibling();
    co_await GUIManager::Instance()->ShowGetItemPopup(row->type() == 1, word, row->itemId(), row->value(),
                                                      GetItemPopupOpenFrom::Wheel, {});
}
