// The main-line task window: its rows, the total reward, the claims and the reward panel.
#include "menus/MainlineTasksPopup.h"

#include "data/DataManager.h"
#include "data/ToolsLanguageText.h"
#include "data/tables/MainLineTasks.h"
#include "data/tables/MainTaskTotalReward.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/world/i18n/Localization.h"
#include "menus/MainMenuUI.h"
#include "services/SocialManager.h"
#include "ui/ScreenKit.h"

#include <algorithm>
#include <functional>

// Rebuilds the task window from the saved task strings and pays out claims. Awake caches the icon
// sets and hides the row and reward templates; RefreshUI decodes the saved entries, makes one
// MainlineTask row per task and hands the number of claimed ones to RefreshTotal. A claim from a
// row or from the total panel changes DataManager's data, pays the rewards, opens the reward panel
// and ends in RefreshUI, which destroys the old rows. Rows hold copies of the saved progress, so
// claims read the saved entry again. The first child of a list is its template and has to survive
// a rebuild.
KM_REGISTER_COMPONENT_BASE(MainlineTasksPopup, BaseWindow);
KM_REGISTER_METHODS(MainlineTasksPopup, KM_METHOD(MainlineTasksPopup, Hide),
                    KM_METHOD(MainlineTasksPopup, RefreshUI));
KM_REGISTER_COMPONENT(MainlineTask);
KM_REGISTER_METHODS(MainlineTask, KM_METHOD(MainlineTask, BtnGetOnClick));

namespace {
constexpr std::string_view kTag = "MainlineTasksPopup";

// A null parent or a missing path gives null, so calls can be nested without a test at each step.
engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
    engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
std::string Lang(const MainLineTasks& row) {
    return Tools::GetLanguageText(engine::Localization::CurrentLanguageCode(), row, "taskName");
}
// Progress above the maximum is capped: 12 of 10 shows "10/10" with a full bar, while 3 of 5 fills
// 0.6. A maximum of 0 gives an empty bar and avoids the division.
void SetBar(engine::GameObject* root, std::string_view bar, std::string_view num, int value, int max) {
    const int shown = std::min(value, max);
    ScreenKit::SetText(root, num, engine::Str(shown, "/", max));
    if (engine::GameObject* b = Child(root, bar))
        if (auto* img = b->GetComponent<engine::Image>())
            img->SetFillAmount(max > 0 ? float(shown) / float(max) : 0.f);
}
void SetButton(engine::GameObject* button, bool interactable, const engine::Sprite& icon, bool imageOn,
               const char* term) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(interactable);
    if (auto* img = button->GetComponent<engine::Image>()) {
        img->SetEnabled(imageOn);
        if (icon) img->SetSprite(icon);
    }
    ScreenKit::SetText(button, "Text", engine::Localization::GetTranslation(term));
}
/// Destroys every child of `parent` but its first (the template).
void ClearButTemplate(engine::Transform* parent) {
    // The count is read again each round, so the destruction has to be immediate; with a deferred
    // one the loop would not end.
    while (parent && parent->childCount() > 1)
        engine::DestroyImmediate(parent->GetChild(parent->childCount() - 1)->gameObject());
}
// The parent must be non-null and have a child 0 to copy. The copy is activated because the
// templates are kept hidden.
engine::GameObject* CopyTile(engine::Transform* parent, float scale, const std::string& name) {
    engine::GameObject* tile = engine::Instantiate(parent->GetChild(0)->gameObject(), parent);
    tile->transform()->SetLocalPosition({0, 0, 0});
    tile->transform()->SetLocalScale({scale, scale, 1});
    tile->SetName(name);
    tile->SetActive(true);
    return tile;
}
} // namespace

void MainlineTasksPopup::Awake() {
    BaseWindow::Awake();
    // 3. The icon sets.
    for (const std::string& set : {btnSprites, awardSprites}) {
        engine::GameObject* holder = Child(gameObject(), "sprites/" + set);
        if (!holder) continue;
        auto& icons = spParentDic[set];
        for (int i = 0; i < holder->transform()->childCount(); ++i) {
            engine::GameObject* icon = holder->transform()->GetChild(i)->gameObject();
            if (auto* img = icon->GetComponent<engine::Image>())
                icons.try_emplace(icon->name(), img->sprite());
        }
    }
    // 4.
    auto find = [this](std::string_view path) {
        engine::Transform* t = transform()->Find(path);
        return engine::Ref<engine::Transform>(t);
    };
    TasksPraent = find("BGImage/taskList/Viewport/Content");
    if (TasksPraent && TasksPraent->childCount() > 0) {
        TasksPrefab = engine::Ref<engine::Transform>(TasksPraent->GetChild(0));
        TasksPrefab->gameObject()->SetActive(false);
    }
    GetRewardWnd = find("GetRewardWnd");
    GetRewardPraent = find("GetRewardWnd/bg/awardList");
    GetRewardPrefab = find("GetRewardWnd/bg/awardList/award");
    // 6. The total reward's skin, previewed.
    if (engine::Transform* preview = transform()->Find("BGImage/totalAward/Preview")) {
        engine::Ref<engine::SkeletonGraphic> graphic(
            preview->gameObject()->GetComponent<engine::SkeletonGraphic>());
        const std::vector<TaskRewardCfg> total = MainlineTaskTool::Instance().CalcTotalRewardCfgs(1);
        if (!total.empty() && graphic)
            MainlineTaskTool::Instance()
                .ShowSkeletonAni(total.front().info, graphic, {0.44f, 0.44f})
                .Named("MainlineTasksPopup.Preview")
                .Forget();
    }
    // 7-8.
    if (GetRewardPrefab) GetRewardPrefab->gameObject()->SetActive(false);
    if (GetRewardWnd) GetRewardWnd->gameObject()->SetActive(false);
    ScreenKit::WireTo(this, "BGImage/bg/btnClose", &MainlineTasksPopup::Hide);
    engine::Ref<MainlineTasksPopup> self(this);
    ScreenKit::Wire(Child(gameObject(), "GetRewardWnd/btnBg"), [self] {
        if (self && self->GetRewardWnd) self->GetRewardWnd->gameObject()->SetActive(false);
    });
    woke_ = true;
}

// The refresh needs the template and icons found by Awake, so nothing is drawn until Awake has set
// woke_ as its last step.
void MainlineTasksPopup::OnEnable() {
    if (woke_) RefreshUI();
}

engine::Sprite MainlineTasksPopup::Icon(const std::string& set, const std::string& name) const {
    auto s = spParentDic.find(set);
    if (s == spParentDic.end()) return {};
    auto i = s->second.find(name);
    return i == s->second.end() ? engine::Sprite() : i->second;
}

void MainlineTasksPopup::Hide() {
    // The callback is copied first, so it stays alive even if it is replaced during the call. It
    // runs while this window is still active.
    if (std::function<void()> call = CloseCall()) call();
    gameObject()->SetActive(false);
}

void MainlineTasksPopup::RefreshUI() {
    MainlineTaskTool& tool = MainlineTaskTool::Instance();
    const GameDataStruct& pd = DataManager::Instance().GameData;
    // 1-3.
    trdLst.clear();
    mainlineTasks.clear();
    // Three groups give the display order; within a group the tasks keep their position order.
    std::vector<TaskRewardData> claimable, going, claimed;
    // Positions count from 1, and the number of saved entries is the upper limit. Positions with
    // no table row or no saved entry are left out.
    for (int pos = 1; pos <= int(pd.mainLineTaskData.size()); ++pos) {
        auto row = tool.GetTaskDataByAB(tool.abValue, pos);
        if (!row) continue;
        auto entry = pd.mainLineTaskData.find(row->id());
        if (entry == pd.mainLineTaskData.end()) continue;
        // A claimed task goes to claimed whatever its progress. For a maximum of 5, an unclaimed 4
        // is in progress and 5 or more is claimable.
        const TaskRewardData d = MainlineTaskTool::GetTaskRewardData(entry->second);
        (d.taked ? claimed : d.prgs < row->taskMaxBar() ? going : claimable).push_back(d);
    }
    for (auto* group : {&claimable, &going, &claimed})
        trdLst.insert(trdLst.end(), group->begin(), group->end());
    // 4-5.
    if (!TasksPraent || !TasksPrefab) return;
    ClearButTemplate(TasksPraent.get());
    int c = 0;
    for (size_t i = 0; i < trdLst.size(); ++i) {
        const TaskRewardData& d = trdLst[i];
        if (d.taked) ++c;
        engine::GameObject* rowObject =
            CopyTile(TasksPraent.get(), 1.f, engine::Str("taskItem_", i, "_", d.ID));
        MainlineTask* task = rowObject->GetComponent<MainlineTask>();
        if (!task) task = rowObject->AddComponent<MainlineTask>();
        // These fields are filled before task->RefreshUI(), which draws from them and returns
        // early without tdata or the window.
        task->mainlineTasksPopup = engine::Ref<MainlineTasksPopup>(this);
        task->tdata = tool.GetMainTaskDataById(d.ID);
        task->gameData = d;
        task->RefreshUI();
        mainlineTasks.emplace_back(task);
    }
    // 6.
    RefreshTotal(c);
}

void MainlineTasksPopup::RefreshTotal(int c) {
    MainlineTaskTool& tool = MainlineTaskTool::Instance();
    engine::GameObject* panel = Child(gameObject(), "BGImage/totalAward");
    if (!panel) return;
    // 6.1-6.2
    const int t = int(trdLst.size()) - 2;
    SetBar(panel, "bgBar/bar", "bgBar/barNum/Text", c, std::max(t, 0));
    // 6.3
    auto row = tool.GetTotalRewardDataById(1);
    if (row)
        ScreenKit::SetText(
            panel, "title/Text",
            Tools::GetLanguageText(engine::Localization::CurrentLanguageCode(), *row, "taskName"));
    const std::optional<TaskRewardData> entry = row ? tool.CalcTaskTotalRewardData(row->id()) : std::nullopt;
    // 6.4
    engine::GameObject* get = Child(panel, "btnGet");
    // 6.5-6.6
    if (entry && entry->taked) {
        ScreenKit::Wire(get, [] {});
        SetButton(get, false, {}, false, "MainLine_BtnGet_Got");
        return;
    }
    const bool ready = c >= kTotalClaimAt;
    // The button reacts in both cases and differs by icon alone; the handler tests the captured
    // ready value, which is computed anew at each refresh.
    SetButton(get, true, Icon(btnSprites, ready ? "get" : "noGet"), true, "MainLine_BtnGet_text");
    engine::Ref<MainlineTasksPopup> self(this);
    ScreenKit::Wire(get, [self, ready] {
        if (self && ready) self->ClaimTotal();
    });
}

void MainlineTasksPopup::ClaimTotal() {
    MainlineTaskTool& tool = MainlineTaskTool::Instance();
    auto row = tool.GetTotalRewardDataById(1);
    if (!row) return;
    // Read from the saved data at the tap, since the button may have been drawn from an older
    // state.
    std::optional<TaskRewardData> entry = tool.CalcTaskTotalRewardData(row->id());
    if (!entry || entry->taked) return; // claimed already: nothing twice
    // 1-5.
    entry->taked = true;
    ChangeTotalRewardData(*entry);
    const std::vector<TaskRewardCfg> rewards = tool.CalcTotalRewardInfo(row->id());
    GetTaskReward(rewards);
    if (MainMenuUI* menu = MainMenuUI::Instance()) menu->HaveGetTaskReward();
    OpenGetRewardWnd(rewards);
    RefreshUI();
}

// For type 3 info is a skin id, for types 2 and 1 an amount. The logged resource_type has its own
// numbering: a reward of type 1 with info 50 adds 50 coins and logs "0" with amount 50.
void MainlineTasksPopup::GetTaskReward(const std::vector<TaskRewardCfg>& rewards) {
    DataManager& dm = DataManager::Instance();
    for (const TaskRewardCfg& r : rewards) {
        const char* type = nullptr;
        switch (r.type) {
        case 3:
            dm.SkinBuy(r.info);
            type = "1";
            break;
        case 2:
            dm.AddVideoCash(r.info);
            type = "2";
            break;
        case 1:
            dm.AddCoin(r.info);
            type = "0";
            break;
        default:
            // This continue belongs to the for loop: an unknown type is neither paid nor logged,
            // and type is not null when the std::string is built from it.
            continue;
        }
        SocialManager::Instance().LogDICEvent(
            "resource_gain",
            {{"resource_type", std::string(type)}, {"gain_source", std::string("1")}, {"amount", r.info}});
    }
    dm.SaveData();
}

void MainlineTasksPopup::OpenGetRewardWnd(const std::vector<TaskRewardCfg>& rewards) {
    if (!GetRewardPraent || !GetRewardWnd) return;
    // Tiles of the previous claim go first, so the panel lists just this claim's rewards.
    ClearButTemplate(GetRewardPraent.get());
    for (size_t i = 0; i < rewards.size(); ++i)
        ChangeRewardInfo(rewards[i],
                         CopyTile(GetRewardPraent.get(), 1.5f,
                                  engine::Str("rewardItem_", i, "_", rewards[i].type, "_", rewards[i].info)));
    GetRewardWnd->gameObject()->SetActive(true);
}

void MainlineTasksPopup::ChangeRewardInfo(const TaskRewardCfg& reward, engine::GameObject* tile) {
    engine::GameObject* bg = Child(tile, "bg");
    auto* img = bg ? bg->GetComponent<engine::Image>() : nullptr;
    // The sprite changes just when both the image and the icon exist; otherwise the template's
    // picture stays.
    auto icon = [&](const char* name) {
        if (engine::Sprite s = Icon(awardSprites, name); img && s) img->SetSprite(s);
    };
    switch (reward.type) {
    // A skin has no amount, so the number is blanked. Skin ids other than these two keep the
    // template's picture.
    case 3:
        if (reward.info == 10002) icon("Builder");
        if (reward.info == 20002) icon("Skull Zombie");
        ScreenKit::SetText(tile, "num/Text", "");
        break;
    case 2:
        icon("volume");
        ScreenKit::SetText(tile, "num/Text", "X" + std::to_string(reward.info));
        break;
    case 1:
        icon("diamond");
        ScreenKit::SetText(tile, "num/Text", "X" + std::to_string(reward.info));
        break;
    default:
        break;
    }
}

// Replaces the saved string of an existing task; an unknown id adds no entry.
void MainlineTasksPopup::ChangeTaskData(int tid, const std::string& tInfo) {
    DataManager& dm = DataManager::Instance();
    auto it = dm.GameData.mainLineTaskData.find(tid);
    if (it != dm.GameData.mainLineTaskData.end()) it->second = tInfo;
    dm.SaveData();
}

void MainlineTasksPopup::ChangeTotalRewardData(const TaskRewardData& data) {
    DataManager& dm = DataManager::Instance();
    auto it = dm.GameData.mainTaskTotalData.find(data.ID);
    if (it != dm.GameData.mainTaskTotalData.end()) it->second = MainlineTaskTool::GetRewerdToString(data);
    dm.SaveData();
}

void MainlineTask::RefreshUI() {
    MainlineTasksPopup* window = mainlineTasksPopup.get();
    if (!tdata || !window) return;
    engine::GameObject* row = gameObject();
    // 1-2.
    ScreenKit::SetText(row, "title/Text", Lang(*tdata));
    SetBar(row, "bgBar/bar", "bgBar/barNum/Text", gameData.prgs, tdata->taskMaxBar());
    // 3.
    taskRewardCfgs.clear();
    engine::Transform* rewards = row->transform()->Find("awardList");
    if (rewards && rewards->childCount() > 0) {
        rewards->GetChild(0)->gameObject()->SetActive(false);
        ClearButTemplate(rewards);
        int i = 1;
        // The list kept here is the one BtnGetOnClick pays out, so the tiles and the payment come
        // from the same parse.
        for (const TaskRewardCfg& r : MainlineTaskTool::ParseRewards(tdata->id(), tdata->taskAward())) {
            window->ChangeRewardInfo(
                r, CopyTile(rewards, 1.1f, engine::Str("rewardItem_", i++, "_", r.type, "_", r.info)));
            taskRewardCfgs.push_back(r);
        }
    }
    // 4.
    engine::Ref<MainlineTask> self(this);
    engine::GameObject* get = Child(row, "btnGet");
    ScreenKit::Wire(get, [self] {
        if (self) self->BtnGetOnClick();
    });
    // 5.
    if (gameData.taked) {
        taskState = Got;
        SetButton(get, false, {}, false, "MainLine_BtnGet_Got");
    } else if (gameData.prgs < tdata->taskMaxBar()) {
        taskState = Go;
        SetButton(get, true, window->Icon(window->btnSprites, "go"), true, "MainLine_BtnGet_Go");
    } else {
        taskState = Completed;
        SetButton(get, true, window->Icon(window->btnSprites, "get"), true, "MainLine_BtnGet_text");
    }
}

void MainlineTask::BtnGetOnClick() {
    MainlineTasksPopup* window = mainlineTasksPopup.get();
    if (!window || !tdata) return;
    switch (taskState) {
    case Got:
        engine::LogInfo(kTag, engine::Str("task ", tdata->id(), " is claimed already"));
        return;
    case Completed: {
        DataManager& dm = DataManager::Instance();
        auto entry = dm.GameData.mainLineTaskData.find(tdata->id());
        if (entry == dm.GameData.mainLineTaskData.end()) return;
        // Decoded again from the saved entry, because gameData is a copy from the last refresh.
        const TaskRewardData saved = MainlineTaskTool::GetTaskRewardData(entry->second);
        if (saved.taked) return; // a second tap before the rebuild
        const std::vector<TaskRewardCfg> rewards = taskRewardCfgs;
        const int id = tdata->id(), index = tdata->taskIndex();
        // 1-4.
        window->GetTaskReward(rewards);
        // The saved text is id, progress and claimed mark: task 3 at progress 5 becomes "3|5|1".
        window->ChangeTaskData(id, engine::Str(saved.ID, "|", saved.prgs, "|1"));
        MainlineTaskTool::Instance().AddTotalRewardPrgsById(1, 1);
        if (MainMenuUI* menu = MainMenuUI::Instance()) menu->HaveGetTaskReward();
        // 5-6.
        window->OpenGetRewardWnd(rewards);
        taskState = Got;
        // 7-8. Sent before the rebuild destroys this row.
        SocialManager::Instance().LogEventEn("ChallengeTasks", engine::Str("Receiving_", index));
        const auto& ads = dm.RemoteConfig.Ads_ChallengeTasks;
        // The extra event goes out for task ids listed in the remote config; id 4 gives the name
        // "Ads_ChallengeTasks4".
        if (std::find(ads.begin(), ads.end(), id) != ads.end())
            SocialManager::Instance().LogEventWithRateAndMulti(engine::Str("Ads_ChallengeTasks", id), "");
        engine::LogInfo(kTag, engine::Str("task ", id, " claimed"));
        // This has to be the last step: the rebuild destroys this row at once, so no member may be
        // read afterwards.
        window->RefreshUI();
        return;
    }
    case Go:
        // Type 2 tasks lead to the multi-level popup. Hide runs the close callback first, so
        // whatever that starts comes before the popup. A tap on an unfinished task of another type
        // does nothing.
        if (tdata->taskType() == 2) {
            window->Hide();
            if (MainMenuUI* menu = MainMenuUI::Instance()) menu->OnMultiLevelPopupClick();
        }
        return;
    }
}
