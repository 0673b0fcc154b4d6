// Which hunter is nearest to a point and how far away it is; made new for every query and held by
// whoever asked (towers, bullets, skills).
#pragma once

#include "engine/core/GameObject.h"

class HunterController;
class SmallHunter;

struct HunterDistance {
    engine::Ref<engine::GameObject> Hunter;
    engine::Ref<HunterController> Controller;
    /// World units to that hunter; 0 in a fresh record, 99999 after a search that found none alive.
    float Distance = 0;
    /// A small zombie the caller chose instead; never set by the search.
    engine::Ref<SmallHunter> smallHunter;
};
