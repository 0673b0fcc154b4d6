// The bullet's flight and arrival.
#include "match/abilities/Bullet.h"

#include "match/characters/HunterController.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/view/SpriteRenderer.h"
#include "framework/GameLoader.h"
#include "match/BuildingGround.h"

#include <algorithm>
#include <cmath>

// Steers a projectile to its target frame by frame and reports the arrival. Update takes one of
// three branches: a build spot for hunter bullets, else the record's small hunter, else the
// record's main hunter. In each of them MatchDir must run before Move, because Move travels along
// the _dir that MatchDir has just written. The distance is tested after the step, so an arrival is
// reported in the frame in which it happens.
KM_REGISTER_COMPONENT(Bullet);

const engine::FieldTable<Bullet>& Bullet::Fields() {
    static const auto t = engine::FieldTable<Bullet>()
                              .Add("Image", &Bullet::Image)
                              .Add("BulletTransform", &Bullet::BulletTransform)
                              .Add("Dir", &Bullet::Dir)
                              .Add("AutoHide", &Bullet::AutoHide)
                              .Add("Speed", &Bullet::Speed);
    return t;
}
KM_REGISTER_FIELDS(Bullet);

namespace {

float Length(engine::Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The handle and key are taken by value because the coroutine outlives the call that starts it.
// The image is tested after the wait, since it may have been destroyed during the load.
engine::Task<void> LoadSpriteInto(engine::Ref<engine::SpriteRenderer> image, std::string key) {
    engine::Sprite s = co_await GameLoader::Instance()->LoadResSprite(std::move(key), true);
    if (image) image->sprite = s;
}

} // namespace

void Bullet::Awake() {
    if (!BulletTransform && Image) BulletTransform = Image->transform();
}

void Bullet::Init(const std::string& path, const HunterDistance& hd) {
    _hunterDistance = hd;
    // The load is detached, so the bullet can already be flying with its previous picture until
    // the sprite arrives.
    LoadSpriteInto(Image, "TileImage/" + path).Named("Bullet.Init").Forget();
}

void Bullet::Init(BuildingGround* ground, const HunterDistance& hd) {
    std::string path;
    if (ground && ground->BuildingData && ground->BuildingData->BaseBuild())
        path = ground->BuildingData->BaseBuild()->bulletPath();
    Init(path, hd);
}

void Bullet::Init(BuildingGround* target) {
    _isHunter = true;
    _target = target;
}

void Bullet::MatchDir(const engine::Transform* target) {
    const engine::Vec3 to = target->position() - transform()->position();
    const float len = Length(to);
    // On top of the target there is no direction to normalise; the zero vector avoids a division
    // by zero and makes Move stand still.
    _dir = len <= 0.00001f ? engine::Vec3{} : to * (1 / len);
    if (!BulletTransform) return;
    const bool right = target->position().x >= transform()->position().x;
    if (Dir == BulletDir::Horizontal) {
        engine::Vec3 s = BulletTransform->localScale();
        // Horizontal bullets are mirrored, not turned. Taking the absolute value first makes this
        // repeatable every frame: a scale of 2 becomes -2 for a target to the right and 2 for one
        // to the left, and never flips back and forth.
        s.x = std::abs(s.x) * (right ? -1.f : 1.f);
        BulletTransform->SetLocalScale(s);
        return;
    }
    const float l2 = _dir.x * _dir.x + _dir.y * _dir.y + _dir.z * _dir.z;
    // A flight straight to the right has _dir (1,0,0), so acos(0) gives 90 and the next line makes
    // it -90. A zero _dir would divide by zero here, so it gets angle 0.
    angle = l2 < 1e-15f ? 0 : std::acos(std::clamp(_dir.y / std::sqrt(l2), -1.f, 1.f)) * 57.29578f;
    if (target->position().x > transform()->position().x) angle = -angle;
    BulletTransform->SetLocalEulerAngles({0, 0, angle});
}

void Bullet::Move(const engine::Transform* target) {
    // Never past the target: at the faster speeds a whole step overshoots the hit distance and the
    // bullet would swing round a still target for ever.
    const engine::Vec3 to = target->position() - transform()->position();
    // At Speed 6 a 0.1 s frame would cover 0.6; with 0.4 left to fly, the step is cut to 0.4 and
    // the bullet lands on the target.
    const float step = std::min(Speed * engine::Time::deltaTime(), Length(to));
    transform()->SetPosition(transform()->position() + _dir * step);
}

void Bullet::Hide() {
    if (AutoHide) gameObject()->SetActive(false);
}

void Bullet::Update() {
    if (_isHunter) {
        if (!_target) return;
        MatchDir(_target->transform());
        Move(_target->transform());
        if (Length(_target->transform()->position() - transform()->position()) < kSpotHitDistance) {
            BuildingGround* spot = _target.get();
            // Cleared before the event, so one arrival is reported once even if AutoHide is off
            // and the bullet stays active.
            _target = nullptr;
            OnHunterHit.Invoke(spot);
            Hide();
        }
        return;
    }
    // Tested ahead of the main hunter, so a record holding both is flown at the small one.
    if (SmallHunter* small = _hunterDistance.smallHunter.get()) {
        // A small zombie in the record is followed, alive or not.
        MatchDir(small->transform());
        Move(small->transform());
        if (Length(small->transform()->position() - transform()->position()) < kHitDistance) {
            // The shooter's callback runs before the small hunter's own reaction, so it sees the
            // target as it was before OnBulletHit.
            if (OnSmallHunterHit) OnSmallHunterHit(small);
            small->OnBulletHit();
            if (playHitAudio) playHitAudio();
            Hide();
        }
        return;
    }
    HunterController* hunter = _hunterDistance.Controller.get();
    // A target that vanished in flight ends the bullet without OnHit; the dead-hunter case below
    // does the same, so listeners hear of hits on hunters not marked dead.
    if (!_hunterDistance.Hunter || !hunter) {
        Hide();
        return;
    }
    if (hunter->IsDead) {
        Hide();
        return;
    }
    MatchDir(_hunterDistance.Hunter->transform());
    Move(_hunterDistance.Hunter->transform());
    if (Length(_hunterDistance.Hunter->transform()->position() - transform()->position()) < kHitDistance) {
        OnHit.Invoke(_hunterDistance);
        Hide();
    }
}
