// The mode list window: single player, zombie mode and warriors mode with their simulated online
// counts and a signal icon chosen from the count; tapping an item enters that mode through the menu.
// Nothing in the menu opens it; Show() does.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/view/Sprite.h"
#include "framework/BaseWindow.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class CalcModeNum;

class GameModeWnd : public BaseWindow {
public:
    engine::Ref<engine::GameObject> ScrollMode;
    engine::Ref<engine::GameObject> modePraent; // one item per mode: single player, zombie, warriors
    std::vector<engine::Ref<engine::GameObject>> modes;
    std::string onlineStr;
    std::vector<engine::Sprite> imgWifis; // weakest to strongest
    float timer = 0;
    float intervalTimer = 5;
    std::shared_ptr<CalcModeNum> calcModeNum;

    void Awake() override;
    void Update() override;
    void Show() override;
    void Hide();
    /// The prefix term, then every item.
    void InitWnd();
    void RefreshUI();
    /// The count texts of every item; the icons stay.
    void ChangeOnlineNum();

    /// The icon for count `cur` on a scale of `max`: position (cur / (max/2)) / (step / (max/2)) with
    /// step = (max/2) / N in whole numbers, truncated and clamped to the list.
    template <class T> static const T& RandomImg(const std::vector<T>& list, int cur, int max) {
        const int n = int(list.size());
        const int half = max / 2;
        const int step = n > 0 ? half / n : 0;
        const float x =
            half != 0 && step != 0 ? (float(cur) / float(half)) / (float(step) / float(half)) : 0.f;
        return list[size_t(std::clamp(int(x), 0, n - 1))];
    }

    static const engine::FieldTable<GameModeWnd>& Fields();

private:
    void UpdateModeItem(engine::GameObject* item, int index);
    int CountAt(int index) const;
};
