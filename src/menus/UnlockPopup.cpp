// The talent reveal's tweens: the shake, the opening, the sparkles, the fly-in and the light loop.
#include "menus/UnlockPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/motion/TweenShortcuts.h"
#include "engine/view/Camera.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"
#include "ui/ScreenKit.h"

// Runs the reveal as a chain in which each tween's end callback starts the next step: Awake builds
// the shake, its end calls Opening, and Opening brings up the View button. A tap on that button
// starts the flight, and the landing enables the icon's own button. Meanwhile Update emits
// sparkles from a reusable pool while isShowStar is set. Callbacks hold a Ref to the popup and
// test it first, because a tween may finish after the popup is gone.
KM_REGISTER_COMPONENT_BASE(UnlockPopup, BaseWindow);
KM_REGISTER_METHODS(UnlockPopup, KM_METHOD(UnlockPopup, OnViewClick), KM_METHOD(UnlockPopup, OnIconClick),
                    KM_METHOD(UnlockPopup, Hide));

namespace {
constexpr std::string_view kTag = "UnlockPopup";
// Child indices start at 0, so this is the fifth tab; Target needs at least five children.
constexpr size_t kTalentTab = 4;
const engine::Vec2 kHandFromIcon{28, -27};

// Accepts a null parent and returns null for a missing path, so lookups can be chained and tested
// once at the end.
engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
    engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
engine::RectTransform* RectOf(engine::GameObject* o) {
    return o ? dynamic_cast<engine::RectTransform*>(o->transform()) : nullptr;
}
engine::Image* ImageOf(engine::GameObject* o) {
    return o ? o->GetComponent<engine::Image>() : nullptr;
}
void EnableIconButton(engine::GameObject* icon, bool on) {
    if (auto* b = icon ? icon->GetComponent<engine::Button>() : nullptr) b->SetEnabled(on);
}
} // namespace

void UnlockPopup::Awake() {
    BaseWindow::Awake();
    engine::GameObject* bg = Child(gameObject(), "BGImage");
    icon_ = engine::Ref<engine::GameObject>(Child(bg, "Icon"));
    light1_ = engine::Ref<engine::GameObject>(Child(bg, "Light1"));
    light2_ = engine::Ref<engine::GameObject>(Child(bg, "Light2"));
    lock_ = engine::Ref<engine::GameObject>(Child(bg, "Lock"));
    star_ = engine::Ref<engine::GameObject>(Child(bg, "Star"));
    hand_ = engine::Ref<engine::GameObject>(Child(bg, "HandAnimation"));
    view_ = engine::Ref<engine::GameObject>(Child(bg, "View"));
    // These three are used without further checks in the shake and in Opening. Returning here
    // means the shake is never built, so Opening cannot run without them.
    if (!icon_ || !lock_ || !view_) {
        engine::LogError(kTag, "the popup lacks \"BGImage/Icon\", \"BGImage/Lock\" or \"BGImage/View\"");
        return;
    }
    // 1.
    for (engine::GameObject* o : {light1_.get(), light2_.get(), star_.get(), hand_.get(), view_.get()})
        if (o) o->SetActive(false);
    ScreenKit::WireTo(this, "BGImage/View", &UnlockPopup::OnViewClick);
    ScreenKit::WireTo(this, "BGImage/Icon", &UnlockPopup::OnIconClick);
    // The icon stays untappable until the flight has landed; otherwise a tap could open the talent
    // page in the middle of the reveal.
    EnableIconButton(icon_.get(), false);
    // 2. The shake: ever wider swings about the screen axis, 1.6 s in all.
    engine::Transform* lock = lock_->transform();
    engine::Sequence shake = engine::Sequence::Create();
    shake.Append(engine::TweenLocalRotate(lock, -10, 0.05f));
    // The swings run -10, 10, -20, 20 and so on to -80, 80. The first left swing is already
    // appended above, so the loop skips it at 10. Times: 0.05 + 0.1 + 7 x 0.2 + 0.05 = 1.6 s.
    for (int a = 10; a <= 80; a += 10) {
        if (a > 10) shake.Append(engine::TweenLocalRotate(lock, float(-a), 0.1f));
        shake.Append(engine::TweenLocalRotate(lock, float(a), 0.1f));
    }
    shake.Append(engine::TweenLocalRotate(lock, 0, 0.05f));
    engine::Ref<UnlockPopup> self(this);
    shake.AppendCallback([self] {
        if (self) self->Opening();
    });
    shake.SetTarget(lock);
}

void UnlockPopup::Opening() {
    stage_ = Stage::Opened;
    engine::GameObject* icon = icon_.get();
    // 1.
    if (engine::Image* img = ImageOf(icon)) img->SetMaterial(nullptr);
    // 2.
    engine::Ref<UnlockPopup> self(this);
    engine::Sequence pop = engine::Sequence::Create();
    pop.Append(engine::TweenScale(icon->transform(), 1.2f, 0.1f));
    pop.Append(engine::TweenScale(icon->transform(), 1.0f, 0.1f));
    pop.AppendCallback([self] {
        // View appears only after the 0.2 s pop, so the flight cannot start while the icon is
        // still being scaled by it.
        if (self && self->view_) self->view_->SetActive(true);
    });
    pop.SetTarget(icon->transform());
    // 3.
    engine::TweenScale(lock_->transform(), 3.0f, 0.3f).SetTarget(lock_->transform());
    if (engine::Image* img = ImageOf(lock_.get()))
        engine::TweenFade(img, 0, 0.3f).SetTarget(lock_->transform());
    if (engine::GameObject* light = light1_.get()) {
        light->SetActive(true);
        // The flash grows for 0.5 s and its fade waits 0.3 s and then takes 0.2 s, so both end
        // together. It is left invisible at scale 8, which is why LightLoop resets colour and
        // scale.
        engine::TweenScale(light->transform(), 8.0f, 0.5f).SetTarget(light->transform());
        if (engine::Image* img = ImageOf(light))
            engine::TweenFade(img, 0, 0.2f).SetDelay(0.3f).SetTarget(light->transform());
    }
    // 4.
    isShowStar = true;
}

void UnlockPopup::Update() {
    if (!isShowStar) return;
    // 1.
    starTimeCount += engine::Time::deltaTime();
    if (starTimeCount < kStarIntervalTime) return;
    // 2.
    starTimeCount -= kStarIntervalTime;
    hasStar = false;
    for (const auto& s : stars)
        if (s && !s->activeSelf()) {
            hasStar = true;
            PlayStar(s.get());
            break;
        }
    if (!hasStar && star_) {
        // The copy joins the pool for good; later beats reuse it instead of creating another.
        engine::GameObject* copy = engine::Instantiate(star_.get(), transform());
        copy->transform()->SetLocalPosition({0, 0, 0});
        stars.emplace_back(copy);
        PlayStar(copy);
    }
}

void UnlockPopup::PlayStar(engine::GameObject* star) {
    // 3.
    engine::RectTransform* rt = RectOf(star);
    engine::RectTransform* icon = RectOf(icon_.get());
    if (!rt || !icon) return;
    star->SetActive(true);
    const int dx = engine::Random::Range(-100, 100);
    const int dy = engine::Random::Range(-100, 100);
    rt->SetAnchoredPosition(icon->anchoredPosition() + engine::Vec2{float(dx), float(dy)});
    // A reused star ended its last run at scale 2 and fully transparent, so both are set back
    // before the tweens start.
    rt->SetLocalScale({0.1f, 0.1f, 0.1f});
    if (engine::Image* img = ImageOf(star)) {
        img->SetColor({1, 1, 1, 1});
        engine::TweenFade(img, 0, 0.5f).SetTarget(rt);
    }
    engine::Ref<engine::GameObject> s(star);
    engine::TweenScale(rt, 2.0f, 0.5f).SetTarget(rt).OnComplete([s] {
        // Deactivating is what hands the star back to the pool that Update searches.
        if (s) s->SetActive(false);
    });
}

std::optional<engine::Vec2> UnlockPopup::Target() const {
    engine::GameObject* btns = engine::GameObject::Find("BottomUI/Btns");
    // When the lookup by path finds nothing, the search climbs from the popup through its
    // ancestors, trying the same path under each one and stopping at the first match.
    if (!btns) {
        for (engine::GameObject* o = gameObject(); o && !btns;
             o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
            btns = Child(o, "BottomUI/Btns");
    }
    if (!btns || btns->transform()->childCount() <= int(kTalentTab)) return std::nullopt;
    engine::Transform* tab = btns->transform()->GetChild(int(kTalentTab));
    const engine::Camera* camera = nullptr;
    if (engine::GameObject* cam = engine::GameObject::Find("Camera"))
        camera = cam->GetComponent<engine::Camera>();
    // The tab and the popup may have different parents, so the position goes through screen space.
    // Both conversions must use the same camera, which stays null when no "Camera" object is
    // found.
    const engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, tab->position());
    engine::Vec2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(gameObject()), screen,
                                                                          camera, local))
        return std::nullopt;
    return local;
}

void UnlockPopup::OnViewClick() {
    // 1.
    isShowStar = false;
    if (view_) view_->SetActive(false);
    engine::RectTransform* icon = RectOf(icon_.get());
    if (!icon) return;
    stage_ = Stage::Flying;
    // 2.
    const std::optional<engine::Vec2> target = Target();
    if (!target) engine::LogWarn(kTag, "the bottom bar has no talent tab: the icon stays");
    // Without a tab the target is the icon's present place, so it hops up 100 units and comes
    // back, and the reveal can still be finished.
    const engine::Vec2 to = target.value_or(icon->anchoredPosition());
    // 3.
    engine::Ref<UnlockPopup> self(this);
    engine::Sequence fly = engine::Sequence::Create();
    // The steps take 0.05, 0.3 and 0.2 s, 0.55 s in all. The hop's end point is computed now,
    // before any tween has moved the icon.
    fly.Append(engine::TweenAnchorPos(icon, icon->anchoredPosition() + engine::Vec2{0, 100}, 0.05f));
    fly.Append(engine::TweenAnchorPos(icon, to, 0.3f));
    fly.Append(engine::TweenScale(icon, 0.6f, 0.2f));
    fly.AppendCallback([self, to] {
        UnlockPopup* p = self.get();
        if (!p) return;
        if (engine::RectTransform* light = RectOf(p->light1_.get())) {
            light->SetAnchoredPosition(to);
            p->LightLoop();
        }
        if (engine::RectTransform* hand = RectOf(p->hand_.get())) {
            hand->gameObject()->SetActive(true);
            // The hand is placed from the icon's landed position, 28 units right and 27 down, so
            // this has to wait for the flight to end.
            hand->SetAnchoredPosition(RectOf(p->icon_.get())->anchoredPosition() + kHandFromIcon);
        }
        EnableIconButton(p->icon_.get(), true);
        p->stage_ = Stage::Waiting;
    });
    fly.SetTarget(icon);
}

void UnlockPopup::LightLoop() {
    // 4.
    engine::GameObject* light = light1_.get();
    if (!light) return;
    light->SetActive(true);
    light->transform()->SetLocalScale({1, 1, 1});
    if (engine::Image* img = ImageOf(light)) {
        img->SetColor({1, 1, 1, 1});
        // The 0.6 s delay and 0.4 s fade add up to the scale's 1 s, so the light is invisible when
        // the next round resets it.
        engine::TweenFade(img, 0, 0.4f).SetDelay(0.6f).SetTarget(light->transform());
    }
    engine::Ref<UnlockPopup> self(this);
    engine::TweenScale(light->transform(), 6.0f, 1.0f).SetTarget(light->transform()).OnComplete([self] {
        if (self) self->LightLoop();
    });
}

void UnlockPopup::OnIconClick() {
    engine::Messenger::Broadcast("ShowTalentPopup");
    Hide();
}

void UnlockPopup::Show() {
    // Only activates the object; the shake is started by Awake.
    gameObject()->SetActive(true);
}

void UnlockPopup::Hide() {
    stage_ = Stage::Hidden;
    isShowStar = false;
    gameObject()->SetActive(false);
}
