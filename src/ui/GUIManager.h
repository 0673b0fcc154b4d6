// GUIManager: the popup hub of a scene and the owner of the match's pause flag. The match scene carries
// one with its popup references; any other scene that asks for it gets a bare one (no references), where
// the pause flag, tips, floating texts and the loaded popups (reward popup, item tip, the wait-for-ad
// overlay) still work. Main thread only; the hub lives as long as its scene.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/world/i18n/LocalizationParams.h"
#include "engine/world/scene/Prefab.h"
#include "framework/VSingleton.h"
#include "ui/PopupInterfaces.h"

#include <functional>
#include <string>
#include <vector>

class ItemData;
class WaitForADMono;

class GUIManager : public VSingleton<GUIManager> {
public:
    // ---- References set in the match scene (a bare hub has none) ----
    /// The UI canvas; new tips go under it. Unset: the scene object "Canvas".
    engine::Ref<engine::Transform> Canvas;
    /// Named parameters of translated terms ("TipGetCoinNum"); a hub without one gets its own at wake.
    engine::Ref<engine::LocalizationParams> LocParamsManager;
    engine::Ref<engine::GameObject> CameraMove;
    /// The build list popup; its component implements IBuildingListPopup.
    engine::Ref<engine::GameObject> BuildingList;
    /// The end-of-match screen; its component implements IGameOverPopup.
    engine::Ref<engine::GameObject> GameOverPopup;
    engine::Ref<engine::GameObject> PausePopup;
    engine::Ref<engine::GameObject> GiftPopup;
    engine::Ref<engine::GameObject> DoorRebornPopup;
    engine::Ref<engine::GameObject> FloatGiftPopup;
    engine::Ref<engine::GameObject> MysteryPopup;
    engine::Ref<engine::GameObject> SkillLevelUpPopup;
    /// Its component implements IWarriorsSkillPopup.
    engine::Ref<engine::GameObject> WarriorsSkillPopup;
    /// A reward popup placed in the scene; unset, one is loaded on first use.
    engine::Ref<engine::GameObject> GetItemPopup;
    /// The tip and floating-text templates; unset, the window templates "TipUI" and "FloatingText".
    engine::Prefab TipUIPrefab;
    engine::Prefab FloatingTextPrefab;

    // ---- State kept by the hub ----
    bool isPause = false;
    /// Every tip made in the scene, busy or free, in order of making.
    std::vector<engine::Ref<engine::GameObject>> tipUIs;
    /// Idle floating texts, in order of return.
    std::vector<engine::Ref<engine::GameObject>> floatingTexts;
    /// The item tip once loaded (its component implements IItemTipUI).
    engine::Ref<engine::GameObject> itemTip;
    /// The start-of-match boost popup, found at wake in a multi-level match.
    engine::Ref<engine::GameObject> SuperBeginPopup;
    /// The open wait-for-ad overlay, if any.
    engine::Ref<engine::GameObject> waitForAD;

    static const engine::FieldTable<GUIManager>& Fields();

    /// Registers the hub (a duplicate removes its own object), closes the build list, gives a hub
    /// without parameters its own holder, and in a multi-level match finds "Popups/SuperBgeinPopup"
    /// under "Canvas/GameUI" (its absence ends the hook with an error) when the hub's object also
    /// carries the match controller.
    void Awake() override;

    // ---- Pause ----
    bool IsPause() const { return isPause; }
    /// Stores the flag and sends "IsPause" (true) or "!IsPause" (false), on every set.
    void SetIsPause(bool value);

    // ---- Popups placed in the match scene: each activates its object (which opens it). A hub
    // without the reference throws engine::MissingReference (the engine logs it). ----
    /// CameraMove active = !isShow, BuildingList active = isShow; the list's hide action reactivates
    /// CameraMove.
    engine::GameObject* ShowBuildingListPopup(bool isShow);
    /// GameOverPopup's Show(isWin).
    IGameOverPopup* ShowGameOverPopup(bool isWin);
    engine::GameObject* ShowPauseUI();
    engine::GameObject* ShowGiftPopup();
    engine::GameObject* ShowDoorRebornPopup();
    engine::GameObject* ShowFloatGiftPopup();
    engine::GameObject* ShowMysteryPopup();
    engine::GameObject* ShowSkillLevelUpPopup();
    /// WarriorsSkillPopup's Show(no).
    engine::GameObject* ShowWarriorsSkillPopup(int no);
    /// Sets isPause directly (no message), then activates SuperBeginPopup.
    void ShowSuperBeginPopUp();

    // ---- Loaded popups and overlays ----
    /// Opens the wait-for-ad overlay under "Canvas", stretched over it, which runs `timeOverAction` when
    /// the rewarded-ad cooldown ends (closing it cancels). One overlay at a time: while one is open (or
    /// loading) the call starts nothing and gives the open one (nullptr while it loads). Completes with
    /// the overlay's object; fails when the scene has no "Canvas" or the template does not load.
    engine::Task<engine::GameObject*> ShowWaitForAD(std::function<void()> timeOverAction);
    /// Shows a granted reward through the reward popup: the placed GetItemPopup, else the window
    /// "GetItemPopup" under "Canvas/GameUI/Popups" (reused once made). Completes with the popup's object,
    /// or nullptr (with one log line) when there is no such template yet or the path is loading.
    engine::Task<engine::GameObject*> ShowGetItemPopup(bool isDouble, std::string type, int id, int num,
                                                       GetItemPopupOpenFrom from,
                                                       std::function<void()> closeGameRunCall);
    /// Places the item tip ("ItemTipUI" under "Canvas", loaded once) over the target and fills it;
    /// nothing (one log line) when there is no such template yet.
    virtual engine::Task<void> ShowItemTip(std::string name, std::string detail, engine::Transform* target);
    virtual engine::Task<void> ShowItemTip(const ItemData& itemData, engine::Transform* target);
    /// Deactivates the item tip when there is one.
    virtual void HideItemTip();
    /// Opens the host's feedback page (SocialManager.FeedbackFunc, called by name).
    virtual void ShowFeedback();

    // ---- Tips and floating texts ----
    /// Shows `msg` as a short toast on top of the canvas: the first free tip (its "Image" child
    /// inactive) is reused, else a new one is made; drawn above the canvas's other children.
    virtual void ShowTip(const std::string& msg);
    /// Shows `msg` rising from `transform`'s world position with the gold icon (isGold) or the power
    /// icon, under the scene object "Effect"; the text returns to the idle list when it finishes.
    virtual void ShowFloatingText(engine::Transform* transform, const std::string& msg, bool isGold);

    // ---- Layout ----
    /// Rebuilds the layout of every rectangle of `gameObject` and of its active descendants now,
    /// `gameObject`'s own first.
    static void RefershAllRectTransform(engine::GameObject* gameObject);

private:
    engine::GameObject* Activate(const engine::Ref<engine::GameObject>& popup, const char* field);
    engine::Transform* CanvasTransform();
    /// The item tip, loaded under "Canvas" on first use; nullptr when it cannot be had now.
    engine::Task<engine::GameObject*> LoadItemTip();
    bool waitForADLoading_ = false;
};
