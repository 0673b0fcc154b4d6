// ChristmasTaskListPopup: the window class of the seasonal task list. The list itself (which actions
// count, its rewards, its template) is not part of this game yet, so the window holds its parts and
// nothing opens it.
#pragma once

#include "engine/core/Object.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"
#include "framework/BaseWindow.h"

#include <vector>


class ChristmasTaskListPopup : public BaseWindow {
public:
    engine::Ref<engine::GameObject> titleEn, titleZh, titleJa, titleKo;
    engine::Ref<engine::Transform> tags;
    engine::Ref<engine::Button> closeButton, helpButton;
    engine::Ref<engine::Transform> view1, view2, view3, tipView;
    engine::Ref<engine::Button> tipViewButton;
    engine::Ref<engine::Transform> content, baseItem;
    engine::Ref<engine::Text> giftNum, endTime;
    int tagSelect = 0;
    std::vector<bool> canClaimList;
};
