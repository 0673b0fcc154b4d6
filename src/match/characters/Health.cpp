// Hit points, hurts, heals, death and the health bars.
#include "match/characters/Health.h"

#include "match/characters/DistributeManager.h"
#include "match/characters/HunterController.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/view/Renderer.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/ui/RectTransform.h"
#include "match/BuildingGround.h"
#include "ui/DemageTextMono.h"

#include <cmath>

// Keeps an object's hit points and mirrors each change on its bars. Hurt, Heal and SetHealth
// change the points and then call RsetHealthBar, which scales the widths measured in Awake. A hit
// that empties the points goes on to DoDead, which latches IsDead, and only then is a tower's hit
// on a hunter announced through DistributeManager.
KM_REGISTER_COMPONENT(Health);

const engine::FieldTable<Health>& Health::Fields() {
    static const auto t = engine::FieldTable<Health>()
                              .Add("MaxHealth", &Health::MaxHealth)
                              .Add("CurrentHealth", &Health::CurrentHealth)
                              .Add("HurtEffect", &Health::HurtEffect)
                              .Add("HealthBarPanel", &Health::HealthBarPanel)
                              .Add("HealthBar", &Health::HealthBar)
                              .Add("HealthBarPanel2", &Health::HealthBarPanel2)
                              .Add("HealthBar2", &Health::HealthBar2)
                              .Add("HealFeedback", &Health::HealFeedback);
    return t;
}
KM_REGISTER_FIELDS(Health);

namespace {
// A bar is drawn by its parent: an interface rectangle, or a sliced sprite in the world.
float ParentWidth(engine::GameObject* bar) {
    if (!bar || !bar->transform()->parent()) return 0;
    engine::GameObject* p = bar->transform()->parent()->gameObject();
    if (auto* rt = dynamic_cast<engine::RectTransform*>(p->transform())) return rt->sizeDelta().x;
    if (auto* sr = p->GetComponent<engine::SpriteRenderer>()) return sr->size.x;
    return 0;
}
void SetParentWidth(engine::GameObject* bar, float w) {
    if (!bar || !bar->transform()->parent()) return;
    engine::GameObject* p = bar->transform()->parent()->gameObject();
    if (auto* rt = dynamic_cast<engine::RectTransform*>(p->transform())) {
        rt->SetSizeDelta({w, rt->sizeDelta().y});
    } else if (auto* sr = p->GetComponent<engine::SpriteRenderer>()) {
        sr->size.x = w;
    }
}
// The wait outlives the hit that started it, so the effect is checked again afterwards. After a
// killing hit DoDead has already switched the effect off, and the flash is skipped.
engine::Routine PlayHurtLater(engine::Ref<engine::FeedbackGroup> effect) {
    co_await engine::WaitForSeconds(0.01f);
    if (effect && effect->gameObject()->activeInHierarchy()) effect->Play();
}
} // namespace

// The widths found here count as full bars. A redraw before this would multiply by 0 and collapse
// the bars, and the width measured afterwards would be 0 too.
void Health::Awake() {
    healthBarWidth_ = ParentWidth(HealthBar.get());
    healthBarWidth2_ = ParentWidth(HealthBar2.get());
}

bool Health::Hurt(float damage, AbilityTower* abilityTower, bool showTexAndEff) {
    if (IsDead || _invincible > 0) return false;
    // With a floor of 0, 30 points less 50 damage leaves 0. A floor above 0 keeps the points above
    // 0, so such a hit cannot reach DoDead below.
    CurrentHealth = std::max(CurrentHealth - damage, minHealthLimit_);
    RsetHealthBar();
    if (showTexAndEff) {
        if (HurtEffect) {
            HurtEffect->gameObject()->SetActive(true);
            StartCoroutine(PlayHurtLater(HurtEffect));
        }
        if (auto* numbers = GetComponent<DemageTextMono>()) numbers->Emit(damage);
    }
    // Death comes before the tower notice, so hunterHurt listeners already see IsDead after a
    // killing hit.
    if (CurrentHealth <= 0) DoDead();
    if (abilityTower) {
        if (auto* hunter = GetComponent<HunterController>()) {
            auto& dic = DistributeManager::Instance()->hurtEventDic;
            auto it = dic.find(EventDef::HurtEvent::hunterHurt);
            if (it != dic.end() && !it->second.empty()) it->second.Invoke(abilityTower, hunter);
        }
    }
    return IsDead;
}

void Health::Heal(float num) {
    CurrentHealth = std::min(CurrentHealth + num, MaxHealth);
    RsetHealthBar();
    // A heal that fills the bar plays nothing, because the points are compared after they were
    // raised.
    if (MaxHealth > CurrentHealth && HealFeedback) HealFeedback->Play();
}

void Health::DoDead() {
    engine::LogInfo("health", "死亡！！！");
    // The flag is set before the events, so a listener that calls DoDead again returns here.
    if (IsDead) return;
    IsDead = true;
    // The hurt flash of the last hit does not stay over the death.
    if (HurtEffect) HurtEffect->gameObject()->SetActive(false);
    HealthDeadEvent.Invoke();
    if (Ground) Ground->DoDead();
}

void Health::SetHealth(float num) {
    MaxHealth = num;
    CurrentHealth = num;
    RsetHealthBar();
}

int Health::BarOrder(float ratio) {
    // At a ratio of 0.75, 0.25 x 10 is 2.5 and the order is 3; full health gives 0 and none gives
    // 10.
    return int(std::ceil((1.0f - ratio) * 10.0f));
}

void Health::RsetHealthBar() {
    // A maximum of 0 draws an empty bar instead of dividing by zero.
    const float ratio = MaxHealth > 0 ? CurrentHealth / MaxHealth : 0;
    if (HealthBar) SetParentWidth(HealthBar.get(), ratio * healthBarWidth_);
    if (HealthBar2) SetParentWidth(HealthBar2.get(), ratio * healthBarWidth2_);
    if (HealthBarPanel) {
        const int order = BarOrder(ratio);
        for (engine::Transform* child : HealthBarPanel->transform()->children())
            if (auto* r = child->gameObject()->GetComponent<engine::Renderer>()) r->sortingOrder = order;
    }
}
