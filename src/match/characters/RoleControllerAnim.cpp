// The role base: skins, skeletal data, the animation rules and the skill call.
#include "match/characters/RoleController.h"

#include "match/abilities/SkillAbility.h"
#include "data/DataManager.h"
#include "data/SkinDataSvc.h"
#include "engine/core/Log.h"
#include "engine/motion/SkeletonAnimation.h"
#include "framework/GameLoader.h"

namespace {
// Loads a role's skeleton, picks its animations and runs its skills. SetSkin starts a task that
// stores the id, loads the skeleton of the skin's row and then adds the row's skills as components
// on the holder, where DoSkill later finds them by type name. State requests go through
// SetCharacterState, which picks the looping, to SetAnimation, which weighs them against
// currentAnmi and the isCan flags. Handlers are registered again after each Initialize, so code
// that adds such a call must do the same.
bool LoopsFor(const std::string& state, bool& known) {
    known = true;
    if (state == "role" || state == "run" || state == "walk" || state == "await" || state == "run_attack")
        return true;
    if (state == "attack" || state == "dead") return false;
    known = false;
    return false;
}
} // namespace

void RoleController::SetSkin(int id) {
    SetSkinTask(id).Named("RoleController.SetSkin").Forget();
}

engine::Task<void> RoleController::SetSkinTask(int id) {
    // Stored before the row is looked up, so an id without a row still becomes SkinId(); DoSkill
    // then finds no row and does nothing.
    skinId_ = id;
    auto row = DataManager::Instance().GetSkinById(id);
    if (!row) {
        engine::LogWarn("role", engine::Str("no skin row ", id));
        co_return;
    }
    if (skeletonAnmi) {
        const std::string& name = row->SkeletonSkinName();
        // These three load the asset from their own row's path but start with the skin "farmer01"
        // in it: "farmer05" gives init "farmer01", while "farmer02" stays "farmer02".
        std::string init =
            (name == "farmer04" || name == "farmer05" || name == "farmer06") ? "farmer01" : name;
        co_await SetSkeletonAnmi("SkeletonAnmi/SkeletonAsset/" + row->path(), init);
    }
    AttachSkinSkills(*row);
}

void RoleController::AttachSkinSkills(const Skin& row) {
    for (const std::string& skill : SkinDataSvc::Instance().GetSkillsBySkin(row)) {
        if (!skill.empty()) AddSkill(skill);
    }
}

SkillAbility* RoleController::AddSkill(const std::string& id) {
    const std::string type = "Skill" + id;
    if (!SkillAbilities) return nullptr;
    if (!engine::ComponentRegistry::Instance().Find(type)) {
        engine::LogOnce(engine::LogLevel::Warn, "role", "no skill component " + type);
        return nullptr;
    }
    auto* c = dynamic_cast<SkillAbility*>(SkillAbilities->AddComponent(type));
    if (!c) return nullptr;
    c->ID = std::atoi(id.c_str());
    c->Role = this;
    return c;
}

// Both strings are taken by value because the task outlives the caller's temporaries while it
// waits for the load.
engine::Task<void> RoleController::SetSkeletonAnmi(std::string path, std::string initName) {
    if (!skeletonAnmi) co_return;
    engine::Ref<engine::SkeletonAnimation> view = skeletonAnmi;
    view->initialSkinName = "default";
    engine::SkeletonDataAsset data = co_await GameLoader::Instance()->LoadResSkeleton(std::move(path), true);
    if (!view) co_return;
    view->SetSkeletonDataAsset(data);
    view->initialSkinName = initName;
    if (view->valid()) view->skeleton().SetToSetupPose();
    SetCharacterState("await");
    // Needed even after the state call above: SetAnimation returns early when "await" is already
    // current, and the new asset would then not be initialized.
    view->Initialize(true);
    RegisterAnimationHandlers();
}

void RoleController::RegisterAnimationHandlers() {
    if (!skeletonAnmi) return;
    auto& state = skeletonAnmi->state();
    state.OnEvent.Add([this](engine::TrackEntry&, const engine::SkeletonEvent& e) {
        if (e.name == "attack") AttackEvent();
    });
    state.OnEnd.Add([this](engine::TrackEntry& t) { EndEvent(t); });
    state.OnComplete.Add([this](engine::TrackEntry& t) { CompleteEvent(t); });
}

// From "run", a request for "attack" blocks run and await, then calls this again with
// "run_attack". That clip holds off "run" and "await", while "dead" still gets through and lifts
// both blocks.
void RoleController::SetAnimation(const std::string& animation, bool isLoop, float timeScale) {
    if (animation == currentAnmi || (animation == "attack" && !isCanAttack)) return;
    if (animation == "attack") {
        isCanAwait = false;
        if (currentAnmi == "run") {
            isCanRun = false;
            isCanAwait = false;
            isRunAttackIng = true;
            SetAnimation("run_attack", false, 1);
            return;
        }
    }
    if ((animation == "run" && !isCanRun) || (animation == "await" && !isCanAwait)) return;
    if (currentAnmi == "run_attack") {
        isRunAttackIng = false;
        isCanRun = true;
        isCanAwait = true;
        isShoundAttackTimeCount = true;
    }
    if (currentAnmi == "attack") isShoundAttackTimeCount = true;
    // Recorded even without a skeleton, so the rules above also work for a role that has no view.
    currentAnmi = animation;
    if (!skeletonAnmi) return;
    skeletonAnmi->AnimationName = animation;
    skeletonAnmi->timeScale = timeScale;
    skeletonAnmi->loop = isLoop;
    skeletonAnmi->Initialize(true);
    RegisterAnimationHandlers();
}

void RoleController::SetTimeScale(float timeScale) {
    if (!skeletonAnmi) return;
    skeletonAnmi->timeScale = timeScale;
    skeletonAnmi->Initialize(true);
    RegisterAnimationHandlers();
}

void RoleController::SetCharacterState(const std::string& state) {
    bool known = false;
    bool loop = LoopsFor(state, known);
    if (known) SetAnimation(state, loop, 1);
}

void RoleController::DoSkill(int i) {
    auto row = DataManager::Instance().GetSkinById(skinId_);
    if (!row || !SkillAbilities) return;
    auto ids = SkinDataSvc::Instance().GetSkillsBySkin(*row);
    if (i < 0 || i >= int(ids.size())) return;
    // With skills {"3", "12"}, i = 1 runs the component whose type name is "Skill12".
    for (auto* c : SkillAbilities->GetComponents<SkillAbility>())
        if (c->TypeName() == "Skill" + ids[size_t(i)]) {
            c->SetIsCd(false);
            c->DoSkill();
            return;
        }
}
