// Sprite loads for the menu screens that never stop a screen's set-up: a picture that cannot be
// loaded is logged and comes back empty (the image then draws its placeholder).
#pragma once

#include "engine/core/Task.h"
#include "engine/view/Sprite.h"

#include <string>

namespace SafeSprites {

/// GameLoader's cached game-image sprite ("Skin/Farmer01").
engine::Task<engine::Sprite> Res(std::string name);
/// GameLoader's uncached game-image sprite ("UI/Difficulties2x").
engine::Task<engine::Sprite> Game(std::string name);
/// GameLoader's interface sprite ("MultiLevelPopup/level_img_bg1_new2x").
engine::Task<engine::Sprite> UI(std::string name);

} // namespace SafeSprites
