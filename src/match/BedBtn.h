// An empty marker on bed spots.
#pragma once

#include "engine/core/ComponentRegistry.h"

class BedBtn : public engine::Component {};
