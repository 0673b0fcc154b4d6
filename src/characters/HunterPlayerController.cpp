// The player hunter's registration.
#include "characters/HunterPlayerController.h"
#include "characters/Health.h"
#include "engine/view/TextMesh.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "engine/motion/SkeletonAnimation.h"
#include "match/Room.h"
#include "match/BuildingGround.h"

// Registers the player's hunter with HunterController as its base; its state handling is inline in
// the header.
KM_REGISTER_COMPONENT_BASE(HunterPlayerController, HunterController);
