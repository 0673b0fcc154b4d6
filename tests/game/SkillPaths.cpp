// The parts of the role skills' templates that the skills look up by hand: bullets on the roots, the
// slime and the fireball with their skeletons, the effects' feedback groups, the characters' holders.
#include "game/RequiredPaths.h"

namespace {
// Builds the asset key of an effect template from its bare name: Fx("Mucus") gives
// "prefabs/game/Effect/Mucus.json". The name must come without folder or extension, since both are
// added here. It runs during static initialisation, so it should keep relying on nothing but its
// argument and literals.
std::string Fx(const char* name) {
    return std::string("prefabs/game/Effect/") + name + ".json";
}
} // namespace

// Mucus and FireBall take two rows each, one for the component on the root and one for the
// SkeletonAnimation on the child named Skeleton. The Match templates lie outside the effect
// folder, so their keys are written in full. The slash tells the two kinds of path apart: "Effect"
// in Hunter.json is a child of the template's root, while "/Effect" in the two scenes is a root
// object itself.
KM_REQUIRED_PATHS(role_skills, {
                                   {Fx("Bullet_Blue"), "", "Bullet"},
                                   {Fx("Bullet_Red"), "", "Bullet"},
                                   {Fx("Bullet_Yellow"), "", "Bullet"},
                                   {Fx("Bullet_Purple"), "", "Bullet"},
                                   {Fx("Bullet_Blue_Hit"), "", "FeedbackGroup"},
                                   {Fx("Bullet_Red_Hit"), "", "FeedbackGroup"},
                                   {Fx("Bullet_Yellow_Hit"), "", "FeedbackGroup"},
                                   {Fx("Bullet_Purple_Hit"), "", "FeedbackGroup"},
                                   {Fx("Buff_Ice"), "", "FeedbackGroup"},
                                   {Fx("Buff_Fire"), "", "FeedbackGroup"},
                                   {Fx("Shield_Building"), "", "FeedbackGroup"},
                                   {Fx("Shield_Building2"), "", "FeedbackGroup"},
                                   {Fx("BerserkEffect"), "", "FeedbackGroup"},
                                   {Fx("Heal"), "", "FeedbackGroup"},
                                   {Fx("PoisonousFog"), "", "FeedbackGroup"},
                                   {Fx("Shield_Monster"), "", "FeedbackGroup"},
                                   {Fx("HunterSkill"), "", "FeedbackGroup"},
                                   {Fx("Speedline"), "", "FeedbackGroup"},
                                   {Fx("MucusBullet"), "", "Bullet"},
                                   {Fx("Mucus"), "", "Mucus"},
                                   {Fx("Mucus"), "Skeleton", "SkeletonAnimation"},
                                   {Fx("FireBall"), "", "Bullet"},
                                   {Fx("FireBall"), "Skeleton", "SkeletonAnimation"},
                                   {"prefabs/game/Match/Hunter.json", "Effect", ""},
                                   {"prefabs/game/Match/Hunter.json", "SkillAbilities", ""},
                                   {"prefabs/game/Match/Farmer.json", "SkillAbilities", ""},
                                   {"scenes/MultiMap1.json", "/Effect", ""},
                                   {"scenes/StageOMap.json", "/Effect", ""},
                               });
