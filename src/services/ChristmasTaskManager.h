// ChristmasTaskManager: the groundwork of a seasonal task list: the kinds of seasonal tasks and how many
// times each counts. Every window caches it when it wakes (BaseWindow::cm); nothing else reads it yet.
#pragma once

#include "framework/Singleton.h"

#include <array>

class ChristmasTaskManager : public Singleton<ChristmasTaskManager> {
public:
    enum ChristmasTask {
        Check = 0,
        Wheel,
        Multi,
        Single,
        Warriors,
        Hunter,
        Talent,
        Gem,
        Video,
        Time,
        FarmerSkin,
        HunterSkin,
    };
    /// How many times each kind counts, by ChristmasTask.
    std::array<int, 12> ChristmasTaskMax{1, 2, 5, 3, 3, 3, 3, 2, 5, 20, 1, 1};
};
