// MainlineTasksPopup: the main-line task window. Rows of the task tracker's tasks, claimable first, then
// in progress, then claimed, each with its title, a progress bar, reward tiles and one button (go, claim,
// claimed); beside them the total-reward panel, claimed once seven tasks are. A reward panel shows what a
// claim granted. An object of the menu scene, opened by the menu's task button or the start-up queue.
// MainlineTask is one row.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/view/Sprite.h"
#include "framework/BaseWindow.h"
#include "services/MainlineTaskTool.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class MainLineTasks;
class MainlineTasksPopup;

class MainlineTask : public engine::Component {
public:
    enum TaskState { Go = 0, Completed = 1, Got = 2 };

    engine::Ref<MainlineTasksPopup> mainlineTasksPopup;
    std::shared_ptr<const MainLineTasks> tdata;
    TaskRewardData gameData;
    std::vector<TaskRewardCfg> taskRewardCfgs;
    TaskState taskState = Go;

    void RefreshUI();
    void BtnGetOnClick();
};

class MainlineTasksPopup : public BaseWindow {
public:
    std::map<std::string, std::map<std::string, engine::Sprite>> spParentDic;
    std::string btnSprites = "btnSprites", awardSprites = "awardSprites";
    engine::Ref<engine::Transform> TasksPraent, TasksPrefab, GetRewardWnd, GetRewardPraent, GetRewardPrefab;
    std::vector<engine::Ref<MainlineTask>> mainlineTasks;
    std::vector<TaskRewardData> trdLst;

    void Awake() override;
    void OnEnable() override;
    void Hide();
    void RefreshUI();
    void GetTaskReward(const std::vector<TaskRewardCfg>& rewards);
    void OpenGetRewardWnd(const std::vector<TaskRewardCfg>& rewards);
    void ChangeRewardInfo(const TaskRewardCfg& reward, engine::GameObject* tile);
    void ChangeTaskData(int tid, const std::string& tInfo);
    void ChangeTotalRewardData(const TaskRewardData& data);
    /// The icon `name` of the set `set` (empty when absent).
    engine::Sprite Icon(const std::string& set, const std::string& name) const;

    /// Claimed tasks needed before the total reward can be claimed.
    static constexpr int kTotalClaimAt = 7;

private:
    void RefreshTotal(int claimed);
    void ClaimTotal();
    bool woke_ = false;
};
