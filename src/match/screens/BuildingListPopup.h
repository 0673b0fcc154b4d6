// BuildingListPopup: the build list of a match, opened by a tap on a build spot. It lists, in four tabs,
// what can be built on an empty spot or what a built spot's building can become, with each row's cost
// after the farmer's discount, and extra rows: the tower upgrade by several levels (single player and
// warriors mode), the door or bed upgrade by video (three of each per match) and dismantling. The rows
// refresh whether they are affordable every 0.3 s; a greyed row still answers with the reason. The
// rules are in BuildListRules; the row actions in BuildingListActions.cpp. The window lives inactive
// under "Canvas/GameUI/Popups" as the hub's build list; showing it does not pause the match.
#pragma once

#include "data/BuildingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "match/MatchScreens.h"
#include "match/screens/BuildListRules.h"
#include "ui/PopupInterfaces.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class RectTransform;
}
class BuildingGround;

class BuildingListPopup : public engine::Component, public IMatchBuildList, public IBuildingListPopup {
public:
    using OnBuyOver = std::function<void(const BuildingData&)>;

    // ---- Set in the template ----
    engine::Ref<engine::RectTransform> BgImage;
    engine::Ref<engine::GameObject> Content;
    engine::Ref<engine::GameObject> Tags;
    engine::Ref<engine::RectTransform> ScrollBgRectTransform;
    engine::Ref<engine::GameObject> ItemTemplate;
    engine::Ref<engine::GameObject> botanyText, botanyBg, upgradeText, upgradeBg;
    engine::Ref<engine::GameObject> CloseBtn;

    // ---- State ----
    int tagSelect = 0;
    engine::Ref<BuildingGround> _ground;
    OnBuyOver _onBuyOver;
    std::function<void()> _onReset;
    float time = 0;
    BuildListRules::TagLists tagLists;
    bool isInitData = false;
    std::vector<BuildingData> inListData;
    std::vector<int> costGoldList, costPowerList;
    std::vector<engine::Ref<engine::GameObject>> canBuyBtnList, cantBuyBtnList;
    engine::Ref<engine::GameObject> guideObj;
    /// The opening's last matching row was a door (the buy checks read it).
    bool lastRowIsDoor = false;

    static const engine::FieldTable<BuildingListPopup>& Fields();

    void Show(BuildingGround* ground, std::function<void(const BuildingData&)> onBuyOver,
              std::function<void()> onReset) override;
    void TagsClick(int tag);
    void TagsMatch(int tag);
    /// Runs the hide callback when set, then deactivates the window.
    void Hide();
    void SetHideCallback(std::function<void()> call) { _onHideCall = std::move(call); }
    void MatchUiSize(BuildingGround* ground, int count);
    void initListData();

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- Row actions (BuildingListActions.cpp) ----
    void BuyAction(const BuildingData& bd, int costGold, int costPower, bool guided);
    void UpgradeAction(const BuildingData& target, int costGold, int costPower);
    void VideoUpgradeAction(const BuildingData& target);
    void DismantleAction(const BuildingData& data);

private:
    engine::GameObject* RowObject(int index);
    void DressOrdinaryRow(engine::GameObject* row, const BuildingData& bd, int costGold, int costPower);
    bool AddUpgradeItem(int count, int groundId, int upLevel);
    void AddVideoItem(int count, int doorId);
    bool AddResetItem(int count, int groundId);
    void GuideBlackHandler(engine::GameObject* row);
    bool IsGuidedRow(const BuildingData& bd) const;
    void DressGuided(engine::GameObject* row, bool freeLabel);
    void RefreshRows();
    /// Whether the row's building may be bought now: the costs, its prerequisite in the farmer's room
    /// and its stock.
    bool CanBuy(const BuildingData& bd, int costGold, int costPower) const;
    void CopyToRivals(const BuildingData& bd, bool builtSpot);
};
