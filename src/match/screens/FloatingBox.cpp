// The floating gift box of the heads-up display.
#include "match/screens/FloatingBox.h"

#include "match/characters/PlayerController.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/Room.h"
#include "services/RewardAdGate.h"
#include "services/SocialManager.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"
#include "match/screens/ScreenAds.h"

#include <cmath>

// One timer, advanced by Update in unpaused frames, drives the whole cycle: the first wait, the
// time on screen and the hidden time between showings. ShowBox and BoxOnClick both set it back to
// 0, so each phase is measured from its own start. While the box is visible, Update moves it and
// shows the guide's hand when the guide waits for this press. A press asks the video gate for the
// gift, and Claim pays what GiftGold returns at that moment.
KM_REGISTER_COMPONENT(FloatingBox);
KM_REGISTER_FIELDS(FloatingBox);

namespace {
constexpr std::string_view kTag = "FloatingBox";
constexpr float kSpeed = 100; // units a second
constexpr int kSingle = 1, kMulti = 2, kWarriors = 4;
using Guide = PlayerController::GuidModeTypeNewVersion;

void SetActive(engine::GameObject* parent, std::string_view path, bool on) {
    if (engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr)
        t->gameObject()->SetActive(on);
}

/// The match's farmer, if any; asking never makes a match controller where there is none.
const PlayerController* Farmer() {
    const GameManager* gm = engine::FindObjectOfType<GameManager>();
    return gm ? gm->PlayerController.get() : nullptr;
}

/// -1, 0 or 1.
int RandomSign3() {
    return engine::Random::Range(-1, 2);
}
/// -1 or 1 with even chance.
int RandomSign2() {
    return engine::Random::Range(0, 2) == 0 ? -1 : 1;
}
} // namespace

const engine::FieldTable<FloatingBox>& FloatingBox::Fields() {
    using S = FloatingBox;
    static const auto t =
        engine::FieldTable<S>().Add("BoxBtn", &S::BoxBtn).Add("Rect", &S::Rect).Add("BoxRect", &S::BoxRect);
    return t;
}

void FloatingBox::Awake() {
    // These are half ranges, with the box's own half size taken off so that its edge and not its
    // middle meets the border: an area 1000 wide and a box 100 wide give 450, so x runs from -450
    // to 450.
    if (engine::RectTransform* area = Rect.get(); area && BoxRect) {
        width = area->rect().width * 0.5f - BoxRect->rect().width * 0.5f;
        height = area->rect().height * 0.5f - BoxRect->rect().height * 0.5f;
    }
    engine::Ref<FloatingBox> self(this);
    inBedListener_ = engine::Messenger::AddListener(
        "PlayerInBed",
        [self] {
            if (self) self->PlayerInBed();
        },
        this);
    engine::Transform* button = BoxBtn ? BoxBtn->transform()->Find("Button") : nullptr;
    ScreenKit::Wire(button ? button->gameObject() : nullptr, [self] {
        if (self) self->BoxOnClick();
    });
}

void FloatingBox::OnDestroy() {
    engine::Messenger::RemoveListener(inBedListener_);
}

void FloatingBox::Update() {
    // Leaving before the timer is touched is what freezes both the drift and the countdown during
    // a pause.
    if (GUIManager::Instance()->IsPause()) return; // 1
    engine::GameObject* box = BoxBtn.get();
    const int mode = DataManager::Instance().GameMode();
    if (mode != kSingle && mode != kMulti && mode != kWarriors) { // 2
        if (box) box->SetActive(false);
        return;
    }
    const float dt = engine::Time::deltaTime();
    time += dt;                               // 3
    // isShow is not cleared again: it means that the box has appeared at least once. Whether it is
    // visible now is told by activeSelf, so both are tested.
    if (isShow && box && box->activeSelf()) { // 4
        if (time >= Data::FloatBoxShowTime) {
            time = 0;
            box->SetActive(false);
        } else {
            Move(dt);
        }
        SetActive(box, "Button/HandAnimation", HandShown());
        return;
    }
    // The first showing waits FloatBoxShowWaitTime; once isShow is set, later ones wait
    // FloatBoxShowCdTime, counted from the moment the box was hidden.
    if (time >= (isShow ? Data::FloatBoxShowCdTime : Data::FloatBoxShowWaitTime)) ShowBox(); // 5
}

void FloatingBox::Move(float dt) {
    engine::RectTransform* r = BoxRect.get();
    if (!r) return;
    // A frame of 0.02 s moves the box 2 units.
    engine::Vec2 p = r->anchoredPosition() + (dir * (dt * kSpeed)).xy();
    r->SetAnchoredPosition(p);
    // The box is put back on the border before it turns, or the next frame could find it still
    // outside and turn it again. The new x sign points inward, while y may be up, down or level.
    if (p.x > width) {
        r->SetAnchoredPosition({width, p.y});
        RandomDir(-1, RandomSign3());
    } else if (p.x < -width) {
        r->SetAnchoredPosition({-width, p.y});
        RandomDir(1, RandomSign3());
    }
    // The position is read again so that the vertical correction keeps an x that was just
    // corrected. In a corner both parts run and the second direction is the one that stays.
    p = r->anchoredPosition();
    if (p.y > height) {
        r->SetAnchoredPosition({p.x, height});
        RandomDir(RandomSign3(), -1);
    } else if (p.y < -height) {
        r->SetAnchoredPosition({p.x, -height});
        RandomDir(RandomSign3(), 1);
    }
}

bool FloatingBox::HandShown() const {
    const DataManager& dm = DataManager::Instance();
    if (dm.IsDoGameGuide() != 1) return false;
    const PlayerController* farmer = Farmer();
    const int idx = dm.GameData.NowGuideIdx;
    // The range is checked because BoxOnClick raises the index without looking at the length of
    // the list, so after the last step it points past the end.
    return farmer && idx >= 0 && idx < int(farmer->guideModes.size()) &&
           farmer->guideModes[size_t(idx)] == Guide::clickFloatingBox;
}

void FloatingBox::ShowBox() {
    time = 0;
    isShow = true;
    if (engine::GameObject* box = BoxBtn.get()) box->SetActive(true);
    // The first sign is drawn into a variable because C++ leaves the order of argument evaluation
    // open; this keeps the order of the random draws fixed. Neither sign can be 0, so the box does
    // not start along an axis by choice of sign.
    const int sx = RandomSign2();
    RandomDir(sx, RandomSign2());
    SetActive(BoxBtn.get(), "Button/Video", true);
}

void FloatingBox::RandomDir(int x, int y) {
    const float a = engine::Random::value();
    const float b = engine::Random::value();
    // The arguments give the side and the random numbers the slope: signs 1 and -1 with draws 0.3
    // and 0.4 give (0.3, -0.4), scaled to (0.6, -0.8). The speed is thus the same in every
    // direction.
    dir = engine::Vec3{a * float(x), b * float(y), 0}.Normalized();
}

void FloatingBox::BoxOnClick() {
    VideoClick();                                                      // 1
    time = 0;                                                          // 2
    // HandShown has to be asked before the index moves, since it reads that index. The guide
    // advances on the press itself, whether or not the gift is paid later.
    if (HandShown()) ++DataManager::Instance().GameData.NowGuideIdx;   // 3
    if (engine::GameObject* box = BoxBtn.get()) box->SetActive(false); // 4
}

void FloatingBox::VideoClick() {
    DataManager& dm = DataManager::Instance();
    // The gate's own "RewardClick" comes only when a video is to be sought: so does this line.
    if (dm.NoAds() != 1 && dm.VideoCash() <= 0) engine::LogInfo(kTag, "RewardClick:FloatGift");
    engine::Ref<FloatingBox> self(this);
    ScreenAds::RewardGate(SocialManager::Instance().GetLogEventEnWithMode("FloatGift"), [self] {
        if (self) self->Claim();
    });
}

void FloatingBox::DOFloatGiftAD(DataManager&) {
    engine::Ref<FloatingBox> self(this);
    RewardAdGate::ShowAd(SocialManager::Instance().GetLogEventEnWithMode("FloatGift"), [self] {
        if (self) self->Claim();
    });
}

// The gold is added here, before the popup opens; the popup is not awaited, so closing it has no
// part in the payment.
void FloatingBox::Claim() {
    DataManager& dm = DataManager::Instance();
    const int g = GiftGold();
    dm.SetGold(dm.Gold() + g);
    GUIManager::Instance()
        ->ShowGetItemPopup(false, "gold", 0, g, GetItemPopupOpenFrom::Other, {})
        .Named("FloatingBox.Claim")
        .Forget();
}

int FloatingBox::GiftGold() {
    const DataManager& dm = DataManager::Instance();
    const PlayerController* farmer = Farmer();
    const Room* room = farmer ? farmer->CurrentRoom.get() : nullptr;
    const BuildingGround* bed = room ? room->BedGround.get() : nullptr;
    // Mixing an optional with nullopt yields a temporary copy, which the const reference keeps
    // alive to the end of the function. It is empty when the farmer, the room, the bed or its data
    // is missing.
    const auto& price =
        bed ? (bed->BuildingDataNext ? bed->BuildingDataNext : bed->BuildingData) : std::nullopt;
    if (price) {
        float factor = 1;
        switch (dm.GameMode()) {
        case kSingle:
            factor = Data::FloatGiftSingleScale;
            break;
        case kMulti:
            factor = Data::FloatGiftMultiScale;
            break;
        case kWarriors:
            factor = Data::FloatGiftWarriorsScale;
            break;
        default:
            break;
        }
        // In float, as the factors are: 1.8 × 500 must come to 900, not 899.
        return static_cast<int>(std::floor(factor * static_cast<float>(price->costGold())));
    }
    const auto& rows = dm.SingleLevels();
    // An empty sheet has to be caught first, because back() below needs at least one row.
    if (rows.empty()) {
        engine::LogError(kTag, "no level rows: the gift is 0 gold");
        return 0;
    }
    const int level = dm.PassLevel();
    // PassLevel is used as a zero-based index: with 30 rows, 0 to 29 are valid, and 30 or a
    // negative value takes the last row.
    if (level < 0 || level >= int(rows.size())) {
        engine::Log(engine::LogLevel::Warn, kTag,
                    engine::Str("PassLevel ", level, " is past the level sheet: the last row's gift"));
        return rows.back()->floatGiftGold();
    }
    return rows[size_t(level)]->floatGiftGold();
}
