// DailyLoginPopup: one reward a day over seven days. Seven day slots: the next day to claim is
// highlighted, earlier ones marked received; the seventh shows three fixed items. A claim grants the
// day's Check row (the seventh also 1000 coins and 20 vouchers), records the day and saves together
// with the grant, then opens the reward popup, which carries the start-up queue on when it closes.
// The window lives on the menu scene; the menu opens it from its sign-in button and its start-up queue.
#pragma once

#include "engine/core/Task.h"
#include "framework/BaseWindow.h"

#include <string>
#include <vector>

class DailyLoginPopup : public BaseWindow {
public:
    /// One fixed item of the seventh slot.
    struct TempCHeck {
        int type = 0;
        int itemId = 0;
        std::string path;
        int value = 0;
    };
    static const std::vector<TempCHeck>& SeventhDayItems();

    /// The seven slots; index 6 is the seventh day.
    std::vector<engine::Ref<engine::Transform>> List;
    engine::Ref<engine::GameObject> ClaimBtn, HasClaimBtn;

    static const engine::FieldTable<DailyLoginPopup>& Fields();

    void Awake() override;
    void OnEnable() override;
    void Show() override;

    engine::Task<void> InitList();
    engine::Task<void> FillItem(int checkDay, int i, engine::Ref<engine::GameObject> item,
                                TempCHeck tempCHeck);
    /// Claims today's reward; a second tap while a claim is under way, or on a claimed day, does nothing.
    engine::Task<void> ClaimClick();
    void Hide();

private:
    bool claiming_ = false;
    int generation_ = 0;
};
