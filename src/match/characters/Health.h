// Hit points of everything a match can damage: characters and the buildings on build spots. Damage
// stops at a floor and is blocked while the invincibility counter is above 0; death happens once,
// is announced by HealthDeadEvent and, for a building, handed to its build spot.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
class FeedbackGroup;
}
class AbilityTower;
class BuildingGround;

class Health : public engine::Component {
public:
    float MaxHealth = 100;
    float CurrentHealth = 100;
    engine::Ref<engine::FeedbackGroup> HurtEffect;
    engine::Ref<engine::GameObject> HealthBarPanel;
    engine::Ref<engine::GameObject> HealthBar;
    engine::Ref<engine::GameObject> HealthBarPanel2;
    engine::Ref<engine::GameObject> HealthBar2;
    engine::Ref<engine::FeedbackGroup> HealFeedback;
    bool IsDead = false;
    /// The build spot whose building owns this health; none for characters.
    engine::Ref<BuildingGround> Ground;
    int _invincible = 0;
    engine::Event<> HealthDeadEvent;

    static const engine::FieldTable<Health>& Fields();

    /// A counter: protections add 1 when they start and take 1 when they end; above 0 blocks damage.
    int Invincible() const { return _invincible; }
    void SetInvincible(int v) { _invincible = v; }
    float HealthBarWidth() const { return healthBarWidth_; }
    float HealthBarWidth2() const { return healthBarWidth2_; }
    float MinHealthLimit() const { return minHealthLimit_; }
    void SetMinHealthLimit(float v) { minHealthLimit_ = v; }

    /// Applies `damage` (not below the floor); `abilityTower` is the tower that fired, if any. Returns
    /// IsDead after the hit; a hit on a dead or protected object returns false and changes nothing.
    bool Hurt(float damage, AbilityTower* abilityTower, bool showTexAndEff);
    /// Adds `num` up to MaxHealth (also on a dead object, which stays dead).
    void Heal(float num);
    /// Dies once: HealthDeadEvent, then the build spot's DoDead.
    void DoDead();
    /// MaxHealth and CurrentHealth := num; bars redrawn; IsDead untouched.
    void SetHealth(float num);
    /// Bar widths by the health ratio; the panel's children get a drawing order that rises with damage.
    void RsetHealthBar();
    /// The drawing order of the bars at a health ratio: ceil((1 - ratio) x 10).
    static int BarOrder(float ratio);

    void Awake() override;

private:
    float healthBarWidth_ = 0, healthBarWidth2_ = 0, minHealthLimit_ = 0;
};
