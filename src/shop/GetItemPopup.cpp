// The reward popup's display by type, its doubling through the gate, and its close.
#include "shop/GetItemPopup.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "framework/ResManager.h"
#include "services/RewardAdGate.h"
#include "services/ServicesUi.h"
#include "services/SocialManager.h"
#include "shop/BuildingTexts.h"

// Shows one stored reward request at a time and pauses the game for it. Show keeps the request and
// draws it through Display when the popup is enabled; otherwise OnEnable draws the stored one
// later. Fixed icons are ready at once, while loaded pictures go through ShowIcon, which uses
// displayGeneration_ and isShow to drop results that come too late. The buttons lead either to the
// ad gate, then GrantDouble and Hide, or straight to Hide, which lifts the pause and runs the
// openers' callbacks.
KM_REGISTER_COMPONENT(GetItemPopup);
KM_REGISTER_FIELDS(GetItemPopup);
KM_REGISTER_METHODS(GetItemPopup, KM_METHOD(GetItemPopup, VideoClick), KM_METHOD(GetItemPopup, Hide));

namespace {
constexpr std::string_view kTag = "GetItemPopup";
constexpr const char* kScene = "DoubelItem";

void SetShown(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}

// An empty reference or an object without a Button is skipped, so the action is then simply not
// bound.
void OnClick(const engine::Ref<engine::GameObject>& o, std::function<void()> fn) {
    if (engine::GameObject* g = o.get())
        if (auto* b = g->GetComponent<engine::Button>()) b->onClick().AddListener(std::move(fn));
}
} // namespace

const engine::FieldTable<GetItemPopup>& GetItemPopup::Fields() {
    using G = GetItemPopup;
    static const auto t = engine::FieldTable<G>()
                              .Add("NumText", &G::NumText)
                              .Add("VideoBtn", &G::VideoBtn)
                              .Add("CloseBtn", &G::CloseBtn)
                              .Add("CancelBtn", &G::CancelBtn)
                              .Add("CoinsIcon", &G::CoinsIcon)
                              .Add("GoldIcon", &G::GoldIcon)
                              .Add("PowerIcon", &G::PowerIcon)
                              .Add("Icon", &G::Icon);
    return t;
}

// CloseBtn and CancelBtn share one action because Display shows one or the other, depending on
// _isDouble.
void GetItemPopup::Awake() {
    OnClick(VideoBtn, [this] { VideoClick(); });
    OnClick(CloseBtn, [this] { Hide(); });
    OnClick(CancelBtn, [this] { Hide(); });
}

void GetItemPopup::OnEnable() {
    // Set before Show, which reads this flag to decide whether to draw or just store.
    isShow = true;
    Show(_isDouble, _type, _id, _num, _from);
}

void GetItemPopup::Show(bool isDouble, std::string type, int id, int num, OpenFrom from) {
    // 1. A request that comes while hidden waits for the next showing.
    const bool shown = isShow;
    _isDouble = isDouble;
    // The parameter is a copy, so OnEnable can pass _type itself and have it moved back here
    // unharmed.
    _type = std::move(type);
    _id = id;
    _num = num;
    _from = from;
    if (shown) Display();
}

void GetItemPopup::Display() {
    // Each display takes a new number. If request A gets 1 and B gets 2 while A's picture loads, A
    // then finds 2 instead of 1 and stops.
    const int generation = ++displayGeneration_;
    // 2.
    SetShown(VideoBtn, _isDouble);
    SetShown(CloseBtn, !_isDouble);
    SetShown(CancelBtn, _isDouble);
    // Started after CancelBtn was switched on above, because the coroutine hides that button
    // itself and brings it back later.
    if (_isDouble) StartCoroutine(delay());
    // 3-4.
    if (engine::Text* t = NumText.get()) t->SetText(std::to_string(_num));
    // The object is reused between rewards, so all four icons go off before the branch below turns
    // on the one it needs.
    if (engine::Image* icon = Icon.get()) icon->gameObject()->SetActive(false);
    SetShown(CoinsIcon, false);
    SetShown(GoldIcon, false);
    SetShown(PowerIcon, false);
    // 5-6. Fixed icons pause at once; loaded sprites pause once they have arrived.
    const DataManager& dm = DataManager::Instance();
    engine::Ref<GetItemPopup> self(this);
    if (_type == "item") {
        const auto building = dm.GetBuildingDataById(_id);
        if (!building) {
            engine::LogWarn(kTag, engine::Str("no building ", _id, " for an item reward"));
            // Without a picture the popup still stays open with its amount text and buttons, so it
            // pauses like any other display.
            ServicesUi::SetPaused(true);
            return;
        }
        // Buildings of type 3 take their picture from pathEX, the others from path.
        const std::string picture =
            building->type() == 3 ? std::string(building->pathEX()) : std::string(building->path());
        ShowIcon(self, generation, "TileImage/" + picture, false, true, BuildingText(*building, "name"))
            .Named("GetItemPopup.item")
            .Forget();
    } else if (_type == "skin") {
        const auto skin = dm.GetSkinById(_id);
        if (!skin) {
            engine::LogWarn(kTag, engine::Str("no skin ", _id, " for a skin reward"));
            ServicesUi::SetPaused(true);
            return;
        }
        // The number text is hidden for a skin; the other loaded and fixed-icon branches switch it
        // on again.
        ShowIcon(self, generation, "Skin/" + skin->path(), false, false, "")
            .Named("GetItemPopup.skin")
            .Forget();
    } else if (_type == "videoCash") {
        ShowIcon(self, generation, kVoucherIcon, true, true, std::to_string(_num))
            .Named("GetItemPopup.videoCash")
            .Forget();
    } else {
        // An unknown type gives nullptr: no icon is shown, but the popup still pauses.
        const engine::Ref<engine::GameObject>* fixed = _type == "gold"    ? &GoldIcon
                                                       : _type == "power" ? &PowerIcon
                                                       : _type == "coin"  ? &CoinsIcon
                                                                          : nullptr;
        if (fixed) {
            SetShown(*fixed, true);
            if (engine::Text* t = NumText.get()) t->gameObject()->SetActive(true);
        }
        ServicesUi::SetPaused(true);
    }
}

// Static, with a reference and by-value strings, because the coroutine outlives the call: the
// popup may be destroyed and the caller's temporaries are gone when the load resumes.
engine::Task<void> GetItemPopup::ShowIcon(engine::Ref<GetItemPopup> self, int generation, std::string key,
                                          bool common, bool numVisible, std::string numText) {
    if (engine::Image* icon = self ? self->Icon.get() : nullptr) icon->gameObject()->SetActive(true);
    engine::Sprite sprite;
    if (common)
        sprite = co_await ResManager::Instance().LoadAssetAsync<engine::Sprite>(key);
    else
        sprite = co_await GameLoader::Instance()->LoadResSprite(key, true);
    GetItemPopup* p = self.get();
    // A later request, or a close, while the picture loaded: this one no longer shows.
    if (!p || !p->isShow || p->displayGeneration_ != generation) co_return;
    engine::Image* icon = p->Icon.get();
    if (icon) icon->SetSprite(sprite);
    if (engine::Text* t = p->NumText.get()) {
        t->gameObject()->SetActive(numVisible);
        if (numVisible) t->SetText(numText);
    }
    // Twice the sprite's pixel size.
    if (icon && sprite)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(icon->transform()))
            rect->SetSizeDelta({sprite.rect().width * 2, sprite.rect().height * 2});
    // Reached just by the display still in force. Pausing for a closed popup would undo the
    // unpause in Hide and leave the game stopped.
    ServicesUi::SetPaused(true);
}

engine::Routine GetItemPopup::delay() {
    SetShown(CancelBtn, false);
    co_await engine::WaitForSeconds(kCancelDelay);
    SetShown(CancelBtn, true);
}

// The callback holds a reference instead of this, so a popup destroyed during the ad grants
// nothing.
void GetItemPopup::VideoClick() {
    engine::Ref<GetItemPopup> self(this);
    RewardAdGate::Click(kScene, [self] {
        if (GetItemPopup* p = self.get()) p->GrantDouble();
    });
}

// Ends in the same GrantDouble as VideoClick, but enters the gate through ShowAd instead of Click.
void GetItemPopup::DoDoubleItemAD(DataManager&) {
    engine::Ref<GetItemPopup> self(this);
    RewardAdGate::ShowAd(kScene, [self] {
        if (GetItemPopup* p = self.get()) p->GrantDouble();
    });
}

// Adds the amount a second time: for _num 50 the opener gave 50 and this adds another 50. It pays
// coins whatever _type says, so a doubling offer must be a coin reward.
void GetItemPopup::GrantDouble() {
    DataManager& dm = DataManager::Instance();
    dm.SetCoin(dm.Coin() + _num);
    SocialManager::Instance().LogDICEvent(
        "resource_gain",
        {{"resource_type", std::string("0")}, {"gain_source", std::string("10")}, {"amount", _num}});
    // Saved before Hide, whose callbacks run openers' code.
    dm.SaveData();
    Hide();
}

void GetItemPopup::Hide() {
    ServicesUi::SetPaused(false);
    // Cleared before the callbacks, so a Show made from one of them is stored until the popup is
    // enabled again.
    isShow = false;
    gameObject()->SetActive(false);
    if (CloseCall) CloseCall();
    CloseLogEventEnCall = nullptr;
    // The hook is emptied before it runs, so a nested Hide cannot run it twice and a new hook set
    // by the callback survives for the next close.
    if (auto once = std::exchange(CloseGameRunCall, nullptr)) once();
}
