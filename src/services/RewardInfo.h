// The rewarded-ad request record: the mode text, the stage text and the offer's scene tag.
#pragma once

#include <string>

struct RewardInfo {
    std::string mode, level, scene;
    RewardInfo() = default;
    RewardInfo(std::string mode, std::string level, std::string scene)
        : mode(std::move(mode)), level(std::move(level)), scene(std::move(scene)) {}
};
