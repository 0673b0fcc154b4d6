// A small zombie, as towers and bullets see it: a role with its own health. The swarm's movement, attack
// and pool build on it.
#pragma once

#include "characters/RoleController.h"

class SmallHunter : public RoleController {};
