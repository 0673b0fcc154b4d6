// SkillBuildChoosePopup: the in-match offer of up to three skill buildings (the first free, the others
// free or paid with a rewarded video), opened under "Canvas/GameUI/Popups" by the bed-upgrade skill and
// after the player lies down with the right talent. Showing it pauses the match and draws a new offer;
// the pick is built on a free floor spot of the player's room at no cost. The spot is chosen before
// anything is charged: with every floor spot taken the card only tips.
#pragma once

#include "data/BuildingData.h"
#include "framework/BaseWindow.h"
#include "framework/NodePath.h"
#include "match/screens/SkillBuildDraw.h"

#include <vector>

class BuildingGround;

class SkillBuildChoosePopup : public BaseWindow {
public:
    engine::Ref<engine::GameObject> Panel;    // "BGImage/Panel": one child per card
    engine::Ref<engine::GameObject> CloseBtn; // "BGImage/CloseBtn"

    std::vector<SkillBuildDraw::Row> freeList, allList, vedioList, dataList;

    static const NodeTable<SkillBuildChoosePopup>& NodePaths();

    void Awake() override;
    /// Draws a new offer and pauses the match.
    void OnEnable() override;
    void InitWnd();
    void InitList();
    /// Unpauses, deactivates the window, then runs CloseCall when set.
    void Hide();
    /// The floor spot the pick goes on: a random one of the farmer's room, the first empty one when
    /// that is built; none when every spot is built or there is no farmer in a room.
    static BuildingGround* GetCanBuildGround();
    /// Builds `bd` on `spot` (when it is still empty, else on the first empty spot) and hides.
    void VideoCLaim(const BuildingData& bd, BuildingGround* spot);

private:
    void OnCard(size_t no, const BuildingData& bd);
};
