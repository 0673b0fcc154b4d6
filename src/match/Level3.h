// An empty stage behaviour: an Ability that adds nothing (its first frame does nothing).
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "match/Ability.h"

class Level3 : public Ability {};
