// The empty stage behaviour's registration.
#include "match/Level3.h"

KM_REGISTER_COMPONENT_BASE(Level3, Ability);
