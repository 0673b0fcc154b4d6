// MainlineTaskTool: progress of the main-line tasks and of the total reward, kept in the saved record as
// short entries "id|progress|claimed" (claimed is "1" or "0"). Init indexes the task, total-reward and
// skin sheets, creates missing entries and moves entries saved under keys from 101 down by 100; the
// game-over screen adds progress; the menu asks HaveDoneTask for its badge. Main thread only.
#pragma once

#include "data/BaseData.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/Singleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SkeletonGraphic;
}
class MainLineTasks;
class MainTaskTotalReward;
class Skin;

/// One parsed entry.
struct TaskRewardData : BaseData {
    int prgs = 0;
    bool taked = false;
};

/// One reward of a task or of the total reward: type 1 coins, 2 video vouchers, 3 a skin (info its id).
struct TaskRewardCfg : BaseData {
    int type = 0;
    int info = 0;
};

class MainlineTaskTool : public Singleton<MainlineTaskTool> {
public:
    std::map<int, std::shared_ptr<const MainLineTasks>> mainLineTasksDic;
    std::map<int, std::shared_ptr<const MainTaskTotalReward>> MainTaskTotalRewardDic;
    /// Rows by A/B group, then by 1-based position in sheet order.
    std::map<int, std::map<int, std::shared_ptr<const MainLineTasks>>> taskDic;
    std::map<int, std::shared_ptr<const Skin>> skinDic;
    int abValue = 0;
    /// Set whenever a match starts; never cleared.
    bool isPlayGame = false;

    void Init();
    /// Adds `prgs` to task `tid` (a task without an entry is ignored); at or above the target the
    /// progress is set back to it. Reaching the target exactly sends "ChallengeTasks" "Complete_<tid>".
    void AddPrgsByTid(int tid, int prgs);
    /// Adds `prgs` to total-reward entry `tid`, without a cap.
    void AddTotalRewardPrgsById(int tid, int prgs);
    /// Some task or the total reward can be claimed.
    bool HaveDoneTask() const;

    std::optional<TaskRewardData> CalcTaskRewardData(int tid) const;
    std::optional<TaskRewardData> CalcTaskTotalRewardData(int tid) const;
    static TaskRewardData GetTaskRewardData(const std::string& taskData);
    static std::string GetRewerdToString(const TaskRewardData& data);

    const std::map<int, std::shared_ptr<const MainLineTasks>>* GetTaskDicByAB(int ABTestType) const;
    /// `tid` is the position inside the group here.
    std::shared_ptr<const MainLineTasks> GetTaskDataByAB(int ABTestType, int tid) const;
    std::shared_ptr<const MainLineTasks> GetMainTaskDataById(int id) const;
    std::shared_ptr<const MainTaskTotalReward> GetTotalRewardDataById(int id) const;
    std::shared_ptr<const Skin> GetSkinDataById(int skinId) const;

    /// The rewards of a reward string: the text before the first "#" is skipped, each piece after is
    /// "type|info".
    static std::vector<TaskRewardCfg> ParseRewards(int id, const std::string& taskAward);
    std::vector<TaskRewardCfg> CalcRewardCfgs(int tid) const;
    std::vector<TaskRewardCfg> CalcTotalRewardCfgs(int tid) const;
    std::vector<TaskRewardCfg> CalcTotalRewardInfo(int tid) const { return CalcTotalRewardCfgs(tid); }
    /// Shows skin `skinId` in `graphic` at `scale`, playing "role"; a skin without a row throws, skeletal
    /// data that does not load leaves the graphic as it was.
    engine::Task<void> ShowSkeletonAni(int skinId, engine::Ref<engine::SkeletonGraphic> graphic, engine::Vec2 scale);
};
