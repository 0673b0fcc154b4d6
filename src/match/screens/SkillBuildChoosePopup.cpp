// The skill-building choice: the draw, the cards, the claim and the build.
#include "match/screens/SkillBuildChoosePopup.h"

#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "data/ToolsLanguageText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/view/ui/Image.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/Room.h"
#include "match/screens/BuildListRules.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"
#include "match/screens/BuildListText.h"
#include "match/screens/ScreenAds.h"

// Runs one skill-building offer from opening to placement. Enabling the window draws the rows,
// fills one card per Panel child and pauses the match. A click on a card first looks for an empty
// floor spot, then either builds at once or passes through the rewarded-ad gate, and both routes
// end in VideoCLaim and Hide. The index in dataList ties a card to its row, so the list must not
// change between InitList and the click.
KM_REGISTER_COMPONENT_BASE(SkillBuildChoosePopup, BaseWindow);
KM_REGISTER_NODEPATHS(SkillBuildChoosePopup);

const NodeTable<SkillBuildChoosePopup>& SkillBuildChoosePopup::NodePaths() {
    static const auto t =
        NodeTable<SkillBuildChoosePopup>()
            .Add("Panel", &SkillBuildChoosePopup::Panel, NodePath::Path("BGImage/Panel"))
            .Add("CloseBtn", &SkillBuildChoosePopup::CloseBtn, NodePath::Path("BGImage/CloseBtn"));
    return t;
}

void SkillBuildChoosePopup::Awake() {
    BaseWindow::Awake();
    engine::Ref<SkillBuildChoosePopup> self(this);
    ScreenKit::Wire(CloseBtn.get(), [self] {
        if (self) self->Hide();
    });
    ScreenKit::SetText(gameObject(), "BGImage/Header/Title",
                       engine::Localization::GetTranslation("SkillBuildChoose"));
}

void SkillBuildChoosePopup::OnEnable() {
    InitWnd();
    GUIManager::Instance()->SetIsPause(true);
}

void SkillBuildChoosePopup::InitWnd() {
    SkillBuildDraw::Lists lists = SkillBuildDraw::ListsFor(DataManager::Instance().SkillBuildChooses(),
                                                           GameManager::Instance()->Mode());
    // Draw reads the lists, so it has to run before they are moved into the members below.
    dataList = SkillBuildDraw::Draw(lists);
    allList = std::move(lists.allList);
    freeList = std::move(lists.freeList);
    vedioList = std::move(lists.vedioList);
    InitList();
}

void SkillBuildChoosePopup::InitList() {
    engine::Ref<SkillBuildChoosePopup> self(this);
    for (int i = 0; i < Panel->transform()->childCount(); ++i) {
        engine::GameObject* card = Panel->transform()->GetChild(i)->gameObject();
        std::optional<BuildingData> bd;
        // Cards past the end of the offer get no data and are switched off: with two rows drawn,
        // the card at index 2 is hidden. A row whose building id is not found hides its card too.
        if (size_t(i) < dataList.size())
            bd = DataManager::Instance().GetBuildingDataById(dataList[size_t(i)]->id());
        card->SetActive(bd.has_value());
        if (!bd) continue;
        ScreenKit::SetText(card, "Name", BuildListText::Name(*bd));
        ScreenKit::SetText(card, "Detail", BuildListText::Detail(*bd));
        const std::string icon =
            "TileImage/" + std::string(bd->type() == BuildListRules::Tower ? bd->pathEX() : bd->path());
        if (auto* img = ScreenKit::Need(card, "Icon")->GetComponent<engine::Image>())
            GameLoader::Instance()->LoadSpriteToImage(icon, img);
        engine::GameObject* button = ScreenKit::Need(card, "Button");
        ScreenKit::Show(button, "Video", dataList[size_t(i)]->video() == 1);
        ScreenKit::SetText(button, "Label", engine::Localization::GetTranslation("Choose"));
        // Index and building data are captured by value because both are locals of this loop pass
        // and the click comes later.
        ScreenKit::Wire(button, [self, no = size_t(i), b = *bd] {
            if (self) self->OnCard(no, b);
        });
    }
}

BuildingGround* SkillBuildChoosePopup::GetCanBuildGround() {
    const PlayerController* farmer = GameManager::Instance()->PlayerController.get();
    const Room* room = farmer ? farmer->CurrentRoom.get() : nullptr;
    if (!room || room->FloorGrounds.empty()) return nullptr;
    // An ID of 0 marks an empty spot. If the random spot is taken, the scan below returns the
    // first empty one, so the choice is not uniform: with four spots and the first two built,
    // rolls 0, 1 and 2 all give index 2, and only roll 3 gives index 3.
    BuildingGround* pick =
        room->FloorGrounds[size_t(engine::Random::Range(0, int(room->FloorGrounds.size())))].get();
    if (pick && pick->ID == 0) return pick;
    for (const auto& spot : room->FloorGrounds)
        if (spot && spot->ID == 0) return spot.get();
    return nullptr;
}

void SkillBuildChoosePopup::OnCard(size_t no, const BuildingData& bd) {
    BuildingGround* spot = GetCanBuildGround();
    if (!spot) {
        GUIManager::Instance()->ShowTip(engine::Localization::GetTranslation("TipNoFreeGround"));
        return;
    }
    if (no >= dataList.size() || dataList[no]->video() == 0) {
        VideoCLaim(bd, spot);
        return;
    }
    DataManager& dm = DataManager::Instance();
    const std::string scene = "3Select_" + dm.GetModeLevel().value_or("") + "_" + std::to_string(bd.id());
    engine::Ref<SkillBuildChoosePopup> self(this);
    // The spot is held as a Ref because the reward may arrive later; VideoCLaim checks it again
    // and looks for another when it is gone or built.
    engine::Ref<BuildingGround> target(spot);
    // Counted before the gate runs so the callback can tell how the claim was paid: 3 here and 2
    // in the callback means a voucher was spent.
    const int vouchers = dm.VideoCash();
    ScreenAds::RewardGate(scene, [self, bd, target, vouchers] {
        // A claim paid with a video voucher is saved at once.
        if (DataManager::Instance().VideoCash() < vouchers) DataManager::Instance().SaveData();
        if (self) self->VideoCLaim(bd, target.get());
    });
}

void SkillBuildChoosePopup::VideoCLaim(const BuildingData& bd, BuildingGround* spot) {
    if (!spot || spot->ID != 0) spot = GetCanBuildGround();
    if (spot) {
        // The data must be in place before InitData, which gets no argument and works on the spot
        // itself.
        spot->BuildingData = bd;
        spot->InitData();
    }
    Hide();
}

// The close button and a finished claim both end here. CloseCall() first returns the stored
// callback and the second pair of parentheses runs it; it comes last, so it finds the match
// unpaused and the window inactive.
void SkillBuildChoosePopup::Hide() {
    GUIManager::Instance()->SetIsPause(false);
    gameObject()->SetActive(false);
    if (CloseCall()) CloseCall()();
}
