// The throwers' spray step, aim and damage ticks.
#include "match/abilities/AbilityThrower.h"

#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "match/characters/RoleBuff.h"
#include "match/characters/SmallHunter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/world/physics/Collider2D.h"
#include "engine/world/physics/Physics2D.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/Room.h"

#include <cmath>
#include <span>

// Runs two clocks for a sprayer. The slow one picks a target, turns the picture and the effect
// toward it and starts the feedback; the fast one runs while that feedback plays and applies Hit
// to whatever overlaps a rotated box in front of the spot. The two share aim_, so damage follows
// the last aim taken and not the target's later movement. Nothing runs until FindEffects has found
// the spot's feedback and effect. Subclasses supply the child paths and what a hit does.
KM_REGISTER_COMPONENT_BASE(AbilityThrower, BuildingAbility);
KM_REGISTER_COMPONENT_BASE(Ability11005, AbilityThrower);
KM_REGISTER_COMPONENT_BASE(Ability11006, AbilityThrower);

namespace {
// Single-bit layer masks, bit 14 and bit 11, so each physics query returns one kind of target.
constexpr int kSmallHunterMask = 0x4000;
constexpr int kHunterMask = 0x800;
// Degrees in one radian; DamageTick divides by it because std::sin and std::cos take radians.
constexpr float kDegrees = 57.29578f;

engine::FeedbackGroup* FeedbackAt(engine::Transform* spot, const char* path) {
    engine::Transform* t = spot ? spot->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::FeedbackGroup>() : nullptr;
}

// Searches the parents too, as the collider may sit on a child of the object that holds the
// controller.
HunterController* HunterOf(engine::Collider2D* c) {
    return c ? c->gameObject()->GetComponentInParent<HunterController>() : nullptr;
}

float Distance2(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}
} // namespace

// The boost divides the interval: 4 seconds at a multiple of 2 becomes 2. A multiple of 0 is
// ignored, which avoids dividing by zero.
float AbilityThrower::attackSpeedTime() const {
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->attackSpeedXn && gm->attackSpeedmultiple != 0)
        return _attackSpeedTime / gm->attackSpeedmultiple;
    return _attackSpeedTime;
}

void AbilityThrower::Fire() {
    if (fireFeedback) fireFeedback->Play();
    if (fireAudioFeedback) fireAudioFeedback->Play();
}

// Called again each frame until both the feedback and the effect under it are found, hence the
// warning that is logged once. The sound is optional and does not hold back dataReady.
void AbilityThrower::FindEffects() {
    engine::Transform* spot = Ground ? Ground->transform() : nullptr;
    fireFeedback = FeedbackAt(spot, FeedbackPath());
    fireAudioFeedback = FeedbackAt(spot, AudioPath());
    engine::Transform* effect = fireFeedback ? fireFeedback->transform()->Find(EffectName()) : nullptr;
    fireEffect = effect ? effect->gameObject() : nullptr;
    dataReady = fireFeedback && fireEffect;
    if (!dataReady)
        engine::LogOnce(
            engine::LogLevel::Warn, "thrower",
            engine::Str("no ", FeedbackPath(), "/", EffectName(), " on the spot: it cannot spray"));
}

void AbilityThrower::ProcessAbility() {
    if (!dataReady) FindEffects();
    if (!dataReady) return;
    if (engine::Transform* holder = transform()->parent()) transform()->SetPosition(holder->position());
    // The count starts at 1, so with the default 4 second interval the first spray step comes
    // after about 3 seconds.
    attackTimeCount += engine::Time::deltaTime();
    if (attackTimeCount >= attackSpeedTime()) {
        attackTimeCount = 0;
        if (!SprayStep()) return;
    }
    DamageTick();
}

engine::Transform* AbilityThrower::ChooseTarget() {
    GameManager* gm = GameManager::Instance();
    const float reach = range * gm->CellSize;
    const engine::Vec3 at = transform()->position();
    _hunterDistance = gm->MatchHunterDistance(transform(), reach);
    const int n =
        engine::Physics2D::OverlapCircle({at.x, at.y}, reach, gm->smallHunterCollider2Ds, kSmallHunterMask);
    if (n > 0) {
        // The small zombie nearest the farmer's door; the first found wins a tie.
        const engine::Transform* door = gm->PlayerController && gm->PlayerController->Door
                                            ? gm->PlayerController->Door->transform()
                                            : nullptr;
        // Without a door the distance is measured from the thrower itself, so the nearest small
        // zombie to it wins.
        const engine::Vec3 goal = door ? door->position() : at;
        engine::Transform* best = nullptr;
        float bestD = 0;
        for (int i = 0; i < n; ++i) {
            engine::Transform* t = gm->smallHunterCollider2Ds[size_t(i)]->transform();
            const float d = Distance2(t->position(), goal);
            if (!best || d < bestD) best = t, bestD = d;
        }
        return best;
    }
    if (!_hunterDistance.Hunter || !(_hunterDistance.Distance < reach)) return nullptr;
    engine::Transform* t = _hunterDistance.Hunter->transform();
    const engine::Vec3 h = t->position();
    engine::LogDebug("thrower", engine::Str(h.x, ",", h.y, "  ", at.x, ",", at.y));
    return t;
}

// A missing target still returns true, so the caller goes on to DamageTick and a spray already
// playing keeps hurting. Only an undefended room returns false, which skips the tick for that
// frame.
bool AbilityThrower::SprayStep() {
    if (!RoomHoldsLivingOccupant()) return false;
    engine::Transform* target = ChooseTarget();
    if (!target) return true;
    aim_ = AimAngle(transform()->position(), target->position());
    if (Ground && Ground->Image) Ground->Image->transform()->SetLocalEulerAngles({0, 0, aim_});
    fireEffect->transform()->SetLocalEulerAngles({0, 0, aim_});
    Fire();
    MatchEvents::Add(engine::Str("Spray ", Ground ? Ground->ID : ID, " at ", target->gameObject()->name()));
    return true;
}

void AbilityThrower::DamageTick() {
    if (!fireFeedback || !fireFeedback->IsPlaying()) return;
    nowPassTime += engine::Time::deltaTime();
    if (nowPassTime < needPassTime) return;
    nowPassTime = 0;
    GameManager* gm = GameManager::Instance();
    const float length = range * gm->CellSize;
    const float r = aim_ / kDegrees;
    const engine::Vec3 at = transform()->position();
    // The box starts at the thrower and reaches out a full length, so its centre lies half a
    // length along the aim. Angle 0 points up and positive angles turn left: with length 5, aim 0
    // puts the centre 2.5 above, and aim 90 puts it 2.5 to the left.
    const engine::Vec2 centre{at.x - std::sin(r) * length / 2, at.y + std::cos(r) * length / 2};
    const engine::Vec2 size{kSprayWidth * gm->CellSize, length};
    std::span<engine::Collider2D*> buffer(gm->smallHunterCollider2Ds);
    const int smalls = engine::Physics2D::OverlapBox(centre, size, aim_, buffer, kSmallHunterMask);
    for (int i = 0; i < smalls; ++i)
        if (HunterController* h = HunterOf(buffer[size_t(i)])) Hit(*h);
    // Reuses the same buffer, so the small zombies must be dealt with before this query overwrites
    // them.
    const int hunters = engine::Physics2D::OverlapBox(centre, size, aim_, buffer, kHunterMask);
    for (int i = 0; i < hunters; ++i)
        if (HunterController* h = HunterOf(buffer[size_t(i)])) Hit(*h);
    AfterTick(smalls);
}

void AbilityThrower::OnDisable() {
    if (fireFeedback) fireFeedback->Stop();
    BuildingAbility::OnDisable();
}

void Ability11005::Hit(HunterController& target) {
    auto buff = std::make_shared<RoleBuff>();
    buff->attackSpeedTime = attackSpeedMultiDebuff;
    buff->runSpeed = moveSpeedMultiDebuff;
    target.SetIceEffect(buff);
}

void Ability11006::Hit(HunterController& target) {
    target.SetFlameEffect();
}

void Ability11006::AfterTick(int smallHunters) {
    engine::LogDebug("thrower", engine::Str("numSmallHunter:", smallHunters));
}
