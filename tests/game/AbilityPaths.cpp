// The children that the store items on a floor spot look up by path: the throwers' sprays and sounds.
#include "game/RequiredPaths.h"

namespace {
constexpr const char* kFloor = "prefabs/game/Match/FloorSpot.json";
}

KM_REQUIRED_PATHS(abilities, {
                                 {kFloor, "Effect/FireFeedBackIce", "FeedbackGroup"},
                                 {kFloor, "Effect/FireFeedBackIce/frostthrower", ""},
                                 {kFloor, "Effect/IceFireAudioFeedBack", "FeedbackGroup"},
                                 {kFloor, "Effect/FireFeedBackFlame", "FeedbackGroup"},
                                 {kFloor, "Effect/FireFeedBackFlame/Flamethrower", ""},
                                 {kFloor, "Effect/FlameFireAudioFeedBack", "FeedbackGroup"},
                                 {kFloor, "Image", "SpriteRenderer"},
                             });
