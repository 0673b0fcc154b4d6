// The player hunter's registration.
#include "match/characters/HunterPlayerController.h"
#include "match/characters/Health.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/TextMesh.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/BuildingGround.h"
#include "match/Room.h"

KM_REGISTER_COMPONENT_BASE(HunterPlayerController, HunterController);
