// The guided tutorial match (game mode 6): thirty steps that lead a new player through the bed, the
// door, towers, other buildings, the build list's tabs and the door repair, with a talking guide,
// pointing hands, four dark screen panels framing one UI item and a world spotlight, while the tutorial
// lets out three hunters itself; the third hunter's death wins it. A plain scene component: the match
// controller's clock stands aside in this mode, and the frame work checks the pause flag itself.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class RectTransform;
class Text;
} // namespace engine
class BuildingGround;
class CameraFollow;
class HunterController;
class Room;

class GuideMode : public engine::Component {
public:
    /// The value of the message "GuideStepEvent", sent by other parts only in game mode 6.
    enum class EventType {
        PlayerNearBed = 0,
        PlayerInBed = 1,
        BuildingBuildClick = 2,
        BuildingTagClick = 3,
        BuildingBuildOver = 4,
        HunterDead = 5,
        RepairDoor = 6
    };
    /// The last step; DoStep above it only clears the screen.
    static constexpr int kLastStep = 29;
    static constexpr int kHuntersToWin = 3;
    /// The third hunter is drawn this many times as large.
    static constexpr float kBigHunterScale = 2.5f;
    /// A glide to a step's spot lasts at least kGlideSeconds at the scene's follow rate, then goes on
    /// at kCatchUpSpeed until the view is within kGlideArrival world units of the spot (kGlideLongest
    /// more at most); the view is the player's then.
    static constexpr float kGlideSeconds = 0.2f;
    static constexpr int kCatchUpSpeed = 10;
    static constexpr float kGlideArrival = 0.01f;
    static constexpr float kGlideLongest = 3.f;

    // Scene settings.
    engine::Ref<engine::Camera> UICamera; // none for an overlay canvas
    engine::Ref<engine::RectTransform> CanvasRect;
    engine::Ref<::CameraFollow> FollowCamera;
    engine::Ref<engine::GameObject> MoveCamera;
    engine::Ref<engine::GameObject> TopValuePanel; // with a child "GuideRect"
    engine::Ref<engine::GameObject> SkillList;     // its first button has a child "HandAnimation"
    engine::Ref<Room> GuideRoom;
    engine::Ref<HunterController> Hunter; // the template; clones go under its parent
    engine::Ref<engine::Transform> HunterStartPos;
    std::vector<engine::Ref<engine::GameObject>> Hands; // six pointers, 0 to 5
    engine::Ref<engine::GameObject> NpcTalk;    // "Image" (the bubble) > "Image" > "Text"; "DefaultPosition"
    engine::Ref<engine::GameObject> GameMask;   // the spotlight's hole
    engine::Ref<engine::GameObject> GameDarken; // the dark cover, a child of the hole
    engine::Ref<engine::RectTransform> TopMask, RightMask, LeftMask, DownMask;
    engine::Ref<engine::GameObject> BuildingListContent;
    engine::Ref<engine::GameObject> BuildingListTags;
    std::vector<engine::Ref<BuildingGround>> TowerGrounds, OtherGrounds, OverTowerGrounds;

    // State.
    int step = 0;
    int hunterDeadCount = 0;
    int hunterLevel = 0;
    engine::Ref<engine::Text> npcTalkText;
    engine::Ref<engine::RectTransform> npcTaklDefaultPosition;
    engine::Ref<engine::RectTransform> maskTargetItem;
    engine::Vec2 maskScale{100, 120};
    engine::Vec3 gameMaskStartScale{40, 80, 1};
    engine::Vec3 gameMaskEndScale{40, 80, 1};
    float gameMaskAnimTime = 0.2f, gameMaskAnimTimeMax = 0.2f;
    float uiMaskAnimTime = 0.2f, uiMaskAnimTimeMax = 0.2f;
    engine::Vec2 topMaskTo, downMaskTo, leftMaskMinTo, leftMaskMaxTo, rightMaskMinTo, rightMaskMaxTo;

    /// The offsets of the four panels that leave a hole exactly over an item with centre `centre` and
    /// size `size` (canvas coordinates, origin at the canvas's centre) on a canvas of size `canvas`.
    struct PanelOffsets {
        engine::Vec2 topMin, topMax, downMin, downMax, leftMin, leftMax, rightMin, rightMax;
    };
    static PanelOffsets FramePanels(engine::Vec2 centre, engine::Vec2 size, engine::Vec2 canvas);

    static const engine::FieldTable<GuideMode>& Fields();

    /// The advance rules; a value that is not an event type is ignored.
    void OnGuideStepEvent(const std::any& message);
    /// The tutorial room's hunter-attack event (listened to from step 3 on).
    void OnHunterAttack(HunterController* hunter);
    /// Performs the current step.
    void DoStep();
    void ShowNpcTalk(const std::string& text, engine::RectTransform* target);
    void ShowGameDarkenMask(engine::Vec3 scale, engine::Vec3 position);
    void DelayShowDarkenMask(engine::RectTransform* item, bool showHand);
    /// Recomputes the panels' targets from the framed item.
    void MatchDarkenMask();
    void ActiveRoomClickEvent(bool isActive);
    void TargetCamera(engine::Transform* target, bool free);
    void AddHunter();
    void HideAllHands();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Advance();
    /// Steps 0 to 29 (GuideModeSteps.cpp).
    void PerformStep();
    void StartDelayStep(float seconds);
    engine::Routine DelayStep(float time);
    /// Finds a UI item when it is needed: a build-list row exists only once the list has opened, which
    /// happens after the tap that advanced the step.
    using ItemFinder = std::function<engine::RectTransform*()>;
    engine::Routine PlaceNpcTalk(ItemFinder target);
    engine::Routine DelayShowDarkenMaskRoutine(ItemFinder item, bool showHand);
    void TalkText(int n);
    engine::Routine FreeCameraAfterGlide();
    bool ViewOnTarget() const;
    /// The centre of a UI item in the canvas's coordinates.
    engine::Vec2 CanvasPoint(const engine::RectTransform& item) const;
    engine::Vec2 CanvasSize() const;
    void PlacePanelsOnTargets(float t);
    void AnimateGameMask(float dt);
    void AnimatePanels(float dt);
    void Win();

    // Shorthands of the step table.
    void Talk(int n, ItemFinder target = {});
    void PanelsOn(ItemFinder item, bool showHand = false);
    void ShowHand(int i);
    void HandAt(int i, float x, float y);
    void Spotlight(float x, float y);
    void Clickable(BuildingGround* ground);
    void CameraTo(BuildingGround* ground);
    void HunterOut(int level);
    ItemFinder ListItem(int i) const;
    ItemFinder ListRow(int i) const;
    ItemFinder Tab(int i) const;
    BuildingGround* At(const std::vector<engine::Ref<BuildingGround>>& list, size_t i) const;
    void AddGold(int n) const;
    void AddPower(int n) const;

    bool attackListening_ = false;
    int delayGeneration_ = 0;
    int followSpeed_ = 1;     // the scene's follow rate, for the farmer and the hunters
    int glideGeneration_ = 0; // counts TargetCamera calls: a glide a later one replaced lets go of nothing
};
