// The main-line task tracker.
#include "services/MainlineTaskTool.h"

#include "data/tables/Skin.h"

#include "framework/GameLoader.h"

#include "engine/motion/SkeletonGraphic.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "framework/Tools.h"
#include "services/EventPairs.h"
#include "services/SocialManager.h"

#include <charconv>
#include <stdexcept>

using savedtypes::TextMap;

namespace {
// Turns sheet rows and saved text entries into task progress, claim state and reward lists. Init
// must run first: it fills the row maps that the getters, HaveDoneTask and ShowSkeletonAni search,
// and brings the saved entries in line with the sheets. Progress lives in the DataManager's
// record, so a change parses an entry, edits it, writes the text back and saves. The lookups
// answer an unknown id with null, nullopt or an empty list.
constexpr std::string_view kTag = "MainlineTaskTool";
// Entries saved under keys from 101 up are renumbered in Init by taking this off: 103 becomes 3.
constexpr int kOldKeyBase = 100;
constexpr int kRekeySkinAt = 102;
constexpr int kRekeySkin = 10002;

/// A decimal integer, or 0 (with a log line) for anything else: a damaged entry reads as no progress.
int ParseInt(std::string_view s, std::string_view whole) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so the end check rejects "12x"; an
    // empty or out-of-range number sets ec.
    if (ec != std::errc() || p != s.data() + s.size()) {
        engine::Log(engine::LogLevel::Warn, kTag, engine::Str("unreadable task entry \"", whole, "\""));
        return 0;
    }
    return v;
}

// The end of the text counts as a separator, so there is at least one piece: "3|5|1" gives three
// and an empty text gives one empty piece, which is why callers may index the first unchecked. The
// views point into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

template <class Map> auto Lookup(const Map& m, int key) -> typename Map::mapped_type {
    auto it = m.find(key);
    return it == m.end() ? nullptr : it->second;
}
} // namespace

// "3|5|1" reads as task 3 with progress 5, claimed; a field left out reads as 0 or as unclaimed.
TaskRewardData MainlineTaskTool::GetTaskRewardData(const std::string& taskData) {
    const auto parts = Split(taskData, '|');
    TaskRewardData d;
    d.ID = ParseInt(parts[0], taskData);
    d.prgs = parts.size() > 1 ? ParseInt(parts[1], taskData) : 0;
    d.taked = parts.size() > 2 && parts[2] == "1";
    return d;
}

// Writes the form GetTaskRewardData reads; the flag has to be 1 or 0, since the reader compares
// that piece with "1".
std::string MainlineTaskTool::GetRewerdToString(const TaskRewardData& data) {
    return engine::Str(data.ID, "|", data.prgs, "|", data.taked ? 1 : 0);
}

void MainlineTaskTool::Init() {
    DataManager& dm = DataManager::Instance();
    // Group 0 is therefore the one whose missing tasks get entries below.
    abValue = 0;
    mainLineTasksDic.clear();
    MainTaskTotalRewardDic.clear();
    taskDic.clear();
    skinDic.clear();
    for (const auto& row : dm.MainTaskTotalRewards())
        MainTaskTotalRewardDic[row->id()] = row;
    for (const auto& row : dm.MainTasks()) {
        mainLineTasksDic[row->id()] = row;
        auto& group = taskDic[row->ABTestType()];
        // The size before the insert plus one is the position, so the first row of a group gets 1.
        group[static_cast<int>(group.size()) + 1] = row;
    }
    for (const auto& row : dm.Skins())
        skinDic[row->id()] = row;

    TextMap& total = dm.GameData.mainTaskTotalData;
    // Ids from 1 to the row count are tried, so three rows mean 1 to 3. Entries already present
    // keep their progress.
    if (total.size() < MainTaskTotalRewardDic.size())
        for (int id = 1; id <= static_cast<int>(MainTaskTotalRewardDic.size()); ++id)
            if (MainTaskTotalRewardDic.count(id) && !total.count(id)) total[id] = engine::Str(id, "|0|0");

    TextMap& tasks = dm.GameData.mainLineTaskData;
    // Counted before the loop adds and erases entries, so the key range stays fixed: three entries
    // give 101 to 103.
    const int n = static_cast<int>(tasks.size());
    // Key 101 decides the path: one run of Init either renumbers old entries or creates missing
    // ones, not both.
    if (tasks.count(kOldKeyBase + 1)) {
        for (int key = kOldKeyBase + 1; key <= kOldKeyBase + n; ++key) {
            auto it = tasks.find(key);
            if (it == tasks.end()) continue;
            TaskRewardData d = GetTaskRewardData(it->second);
            d.ID = key - kOldKeyBase;
            // A claimed entry 102 also hands over the skin. Its old key is erased below, so the
            // next Init does not repeat this.
            if (key == kRekeySkinAt && d.taked) {
                dm.SkinBuy(kRekeySkin);
                SocialManager::Instance().LogDICEvent(
                    "resource_gain", {{"resource_type", "1"}, {"gain_source", "1"}, {"amount", kRekeySkin}});
            }
            tasks[d.ID] = GetRewerdToString(d);
            tasks.erase(key);
        }
    } else {
        const auto group = taskDic.find(abValue);
        const int groupSize = group == taskDic.end() ? 0 : static_cast<int>(group->second.size());
        // A missing group has size 0, so this return also keeps the loop below from using an end
        // iterator.
        if (n >= groupSize) {
            dm.SaveData();
            return;
        }
        for (const auto& [pos, row] : group->second) {
            if (tasks.count(row->id())) continue;
            TaskRewardData d;
            d.ID = row->id();
            // Type 1 tasks start out complete but unclaimed, so their completion event is sent
            // here instead of from AddPrgsByTid.
            d.prgs = row->taskType() == 1 ? row->taskMaxBar() : 0;
            tasks[d.ID] = GetRewerdToString(d);
            if (row->taskType() == 1)
                SocialManager::Instance().LogEventEn("ChallengeTasks",
                                                     engine::Str("Complete_", row->taskIndex()));
        }
    }
    dm.SaveData();
}

void MainlineTaskTool::AddPrgsByTid(int tid, int prgs) {
    DataManager& dm = DataManager::Instance();
    TextMap& tasks = dm.GameData.mainLineTaskData;
    auto it = tasks.find(tid);
    if (it == tasks.end()) return;
    TaskRewardData d = GetTaskRewardData(it->second);
    const auto row = dm.GetMainLineTasksById(tid);
    if (!row) {
        engine::Log(engine::LogLevel::Warn, kTag, engine::Str("no task row ", tid, ": progress not added"));
        return;
    }
    const int max = row->taskMaxBar();
    if (d.prgs < max) {
        d.prgs += prgs;
        it->second = GetRewerdToString(d);
        dm.SaveData();
        // Equality ties the event to the step that lands on the target: with a target of 5, going
        // from 4 to 5 sends it, and later calls take the other branch.
        if (d.prgs == max)
            SocialManager::Instance().LogEventEn("ChallengeTasks", engine::Str("Complete_", tid));
    } else {
        d.prgs = max;
        it->second = GetRewerdToString(d);
        dm.SaveData();
    }
}

void MainlineTaskTool::AddTotalRewardPrgsById(int tid, int prgs) {
    DataManager& dm = DataManager::Instance();
    auto it = dm.GameData.mainTaskTotalData.find(tid);
    if (it == dm.GameData.mainTaskTotalData.end()) return;
    TaskRewardData d = GetTaskRewardData(it->second);
    d.prgs += prgs;
    it->second = GetRewerdToString(d);
    dm.SaveData();
}

bool MainlineTaskTool::HaveDoneTask() const {
    const DataManager& dm = DataManager::Instance();
    bool result = false;
    for (const auto& [key, text] : dm.GameData.mainLineTaskData) {
        const auto row = Lookup(mainLineTasksDic, key);
        const TaskRewardData d = GetTaskRewardData(text);
        // An entry without a row in the sheet is passed over, as it has no target to compare with.
        if (row && !d.taked && d.prgs >= row->taskMaxBar()) result = true;
    }
    // The target of the total reward is the number of saved task entries: with 12 entries, a
    // progress of 12 is enough.
    const int taskCount = static_cast<int>(dm.GameData.mainLineTaskData.size());
    for (const auto& [key, text] : dm.GameData.mainTaskTotalData) {
        const auto row = Lookup(MainTaskTotalRewardDic, key);
        const TaskRewardData d = GetTaskRewardData(text);
        if (row && !d.taked && d.prgs >= taskCount) result = true;
    }
    return result;
}

std::optional<TaskRewardData> MainlineTaskTool::CalcTaskRewardData(int tid) const {
    const TextMap& m = DataManager::Instance().GameData.mainLineTaskData;
    auto it = m.find(tid);
    if (it == m.end()) return std::nullopt;
    return GetTaskRewardData(it->second);
}

std::optional<TaskRewardData> MainlineTaskTool::CalcTaskTotalRewardData(int tid) const {
    const TextMap& m = DataManager::Instance().GameData.mainTaskTotalData;
    auto it = m.find(tid);
    if (it == m.end()) return std::nullopt;
    return GetTaskRewardData(it->second);
}

// The pointer leads into taskDic, so it must not be kept across another Init, which clears that
// map.
const std::map<int, std::shared_ptr<const MainLineTasks>>*
MainlineTaskTool::GetTaskDicByAB(int ABTestType) const {
    auto it = taskDic.find(ABTestType);
    return it == taskDic.end() ? nullptr : &it->second;
}

std::shared_ptr<const MainLineTasks> MainlineTaskTool::GetTaskDataByAB(int ABTestType, int tid) const {
    const auto* group = GetTaskDicByAB(ABTestType);
    return group ? Lookup(*group, tid) : nullptr;
}

std::shared_ptr<const MainLineTasks> MainlineTaskTool::GetMainTaskDataById(int id) const {
    return Lookup(mainLineTasksDic, id);
}
std::shared_ptr<const MainTaskTotalReward> MainlineTaskTool::GetTotalRewardDataById(int id) const {
    return Lookup(MainTaskTotalRewardDic, id);
}
std::shared_ptr<const Skin> MainlineTaskTool::GetSkinDataById(int skinId) const {
    return Lookup(skinDic, skinId);
}

std::vector<TaskRewardCfg> MainlineTaskTool::ParseRewards(int id, const std::string& taskAward) {
    std::vector<TaskRewardCfg> out;
    const auto pieces = Split(taskAward, '#');
    // Starting at 1 skips the text before the first "#": "#1|50#3|7" gives type 1 with 50 and type
    // 3 with 7, and a text without "#" gives no rewards.
    for (size_t i = 1; i < pieces.size(); ++i) {
        const auto pair = Split(pieces[i], '|');
        TaskRewardCfg cfg;
        cfg.ID = id;
        cfg.type = ParseInt(pair[0], taskAward);
        cfg.info = pair.size() > 1 ? ParseInt(pair[1], taskAward) : 0;
        out.push_back(cfg);
    }
    return out;
}

std::vector<TaskRewardCfg> MainlineTaskTool::CalcRewardCfgs(int tid) const {
    const auto row = GetMainTaskDataById(tid);
    return row ? ParseRewards(tid, row->taskAward()) : std::vector<TaskRewardCfg>{};
}

std::vector<TaskRewardCfg> MainlineTaskTool::CalcTotalRewardCfgs(int tid) const {
    const auto row = GetTotalRewardDataById(tid);
    return row ? ParseRewards(tid, row->taskAward()) : std::vector<TaskRewardCfg>{};
}

engine::Task<void> MainlineTaskTool::ShowSkeletonAni(int skinId, engine::Ref<engine::SkeletonGraphic> graphic,
                                                     engine::Vec2 scale) {
    // 1.
    if (engine::SkeletonGraphic* g = graphic.get()) g->transform()->SetLocalScale({scale.x, scale.y, 1});
    // 2.
    auto it = skinDic.find(skinId);
    if (it == skinDic.end() || !it->second) throw std::runtime_error(engine::Str("no skin row ", skinId));
    // Shared ownership keeps the row alive over the waits below, even if Init clears skinDic
    // meanwhile.
    const std::shared_ptr<const Skin> skin = it->second;
    // 3.
    engine::SkeletonDataAsset data =
        co_await GameLoader::Instance()->LoadResSkeleton("SkeletonAnmi/SkeletonAsset/" + skin->path(), true);
    // 4.
    engine::SkeletonGraphic* g = graphic.get();
    // The graphic may be destroyed during the load, so the Ref is asked again after each wait
    // instead of keeping a raw pointer across it.
    if (!g || !data) co_return;
    g->SetSkeletonDataAsset(data);
    g->initialSkinName = skin->SkeletonSkinName();
    g->AnimationName = "role";
    co_await engine::DelayFrame(1);
    if (engine::SkeletonGraphic* again = graphic.get()) again->Initialize(true);
}
