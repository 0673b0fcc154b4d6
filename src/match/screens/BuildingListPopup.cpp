// The build list's opening, rows, extra rows, tutorial row, size and 0.3 s refresh.
#include "match/screens/BuildingListPopup.h"

#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "data/ToolsLanguageText.h"
#include "engine/core/Time.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "framework/Tools.h"
#include "match/BuildingGround.h"
#include "engine/core/Messenger.h"
#include "match/GameManager.h"
#include "match/Room.h"
#include "ui/ScreenKit.h"
#include "match/screens/BuildListText.h"

// Shows what can be done on one building spot and keeps the buttons current while the list is
// open. Show picks a tab, filters its rows by the building on the spot, dresses reused row objects
// under Content and wires their buttons to the actions, then appends the extra rows and sizes the
// window. A row's index ties together the child of Content, its two button objects and its entry
// in the data and cost lists. Rows without such an entry, the video and dismantle ones, therefore
// come last. Update calls RefreshRows, which walks those lists and then dresses the guided row
// again.
KM_REGISTER_COMPONENT(BuildingListPopup);
KM_REGISTER_FIELDS(BuildingListPopup);
KM_REGISTER_METHODS(BuildingListPopup, KM_METHOD(BuildingListPopup, Hide));

using namespace BuildListRules;
using ScreenKit::Need;
using ScreenKit::SetText;
// The class has a Show member of its own, which would hide the ScreenKit function of that name
// inside its methods; the alias keeps the two apart.
constexpr auto Vis = &ScreenKit::Show;

namespace {
constexpr float kRefreshSeconds = 0.3f;

// An Icon without an Image component is passed over, and nothing is loaded for it.
void SetIcon(engine::GameObject* row, const std::string& key) {
    if (auto* img = Need(row, "Icon")->GetComponent<engine::Image>())
        GameLoader::Instance()->LoadSpriteToImage(key, img);
}

// Towers take their picture from pathEX, other types from path.
std::string IconKey(const BuildingData& bd) {
    return "TileImage/" + std::string(bd.type() == Tower ? bd.pathEX() : bd.path());
}
} // namespace

// The table is built on the first call and shared by all instances, which works because it holds
// member pointers and not values.
const engine::FieldTable<BuildingListPopup>& BuildingListPopup::Fields() {
    static const auto t = engine::FieldTable<BuildingListPopup>()
                              .Add("BgImage", &BuildingListPopup::BgImage)
                              .Add("Content", &BuildingListPopup::Content)
                              .Add("Tags", &BuildingListPopup::Tags)
                              .Add("ScrollBgRectTransform", &BuildingListPopup::ScrollBgRectTransform)
                              .Add("ItemTemplate", &BuildingListPopup::ItemTemplate)
                              .Add("botanyText", &BuildingListPopup::botanyText)
                              .Add("botanyBg", &BuildingListPopup::botanyBg)
                              .Add("upgradeText", &BuildingListPopup::upgradeText)
                              .Add("upgradeBg", &BuildingListPopup::upgradeBg)
                              .Add("CloseBtn", &BuildingListPopup::CloseBtn);
    return t;
}

// The handlers hold a Ref to the popup and test it on each press, so a press after the popup is
// gone does nothing.
void BuildingListPopup::Awake() {
    engine::Ref<BuildingListPopup> self(this);
    auto hide = [self] {
        if (self) self->Hide();
    };
    ScreenKit::Wire(CloseBtn.get(), hide);
    ScreenKit::Wire(gameObject(), hide); // a tap beside the list closes it
    // A tab's position under Tags is its index into tagLists, so the children must stand in the
    // order of the lists. The label key follows the same number: the first tab reads "BuildTab0".
    for (int i = 0; Tags && i < Tags->transform()->childCount(); ++i) {
        engine::GameObject* tab = Tags->transform()->GetChild(i)->gameObject();
        ScreenKit::Wire(tab, [self, i] {
            if (self) self->TagsClick(i);
        });
        SetText(tab, "Label", engine::Localization::GetTranslation("BuildTab" + std::to_string(i)));
    }
    SetText(botanyText.get(), engine::Localization::GetTranslation("Build"));
    SetText(upgradeText.get(), engine::Localization::GetTranslation("Upgrade"));
}

// Collects the buttons of the rows already under Content. The lists are cleared first because
// RowObject may have added to them before; afterwards entry i again belongs to child i.
void BuildingListPopup::Start() {
    initListData();
    canBuyBtnList.clear();
    cantBuyBtnList.clear();
    for (int i = 0; i < Content->transform()->childCount(); ++i) {
        engine::GameObject* row = Content->transform()->GetChild(i)->gameObject();
        canBuyBtnList.push_back(Need(row, "CanBuy"));
        cantBuyBtnList.push_back(Need(row, "CantBuy"));
    }
}

// The first call fills all four tabs. Later calls rebuild tab 1 alone, since its store items
// depend on the stock, and the other tabs keep what the first call gave them.
void BuildingListPopup::initListData() {
    DataManager& dm = DataManager::Instance();
    const int mode = GameManager::Instance()->Mode();
    if (!isInitData) {
        isInitData = true;
        tagLists = BuildTagLists(dm, mode);
        return;
    }
    tagLists[1] = Tab1(dm, mode);
}

// The selected tab's button is disabled, so it can't be pressed twice. tagSelect outlives the
// opening: after a built spot has switched to tab 2, the next empty spot opens on tab 2 as well.
void BuildingListPopup::TagsMatch(int tag) {
    for (int i = 0; i < Tags->transform()->childCount(); ++i) {
        engine::GameObject* tab = Tags->transform()->GetChild(i)->gameObject();
        const bool selected = i == tag;
        if (auto* b = tab->GetComponent<engine::Button>()) b->SetInteractable(!selected);
        Vis(tab, "Image", !selected);
        Vis(tab, "Select", selected);
    }
    tagSelect = tag;
}

void BuildingListPopup::TagsClick(int tag) {
    TagsMatch(tag);
    // Show takes the callbacks by value, so passing the members hands it copies that it can move
    // back into the same members. It reads tagSelect, which is why TagsMatch runs before it.
    if (_ground) Show(_ground.get(), _onBuyOver, _onReset);
    // The step number travels as an int inside std::any, so a listener has to cast it back to int.
    if (GameManager::Instance()->Mode() == 6) engine::Messenger::Broadcast("GuideStepEvent", std::any(3));
}

// The callback runs while the object is still active. The spot, callbacks and row data are kept
// until the next Show replaces them.
void BuildingListPopup::Hide() {
    if (_onHideCall) _onHideCall();
    gameObject()->SetActive(false);
}

// Reuses the child at index or appends a new one. Rows are not destroyed between openings, so a
// row may still carry the look and handlers of its last use, and each caller has to set every part
// it depends on.
engine::GameObject* BuildingListPopup::RowObject(int index) {
    engine::Transform* content = Content->transform();
    if (index < content->childCount()) return content->GetChild(index)->gameObject();
    engine::GameObject* row = engine::Instantiate(ItemTemplate.get(), content);
    row->SetName("Row" + std::to_string(index)); // scripts tap rows by name
    row->transform()->SetLocalPosition({0, 0, 0});
    // Added together with the child, so that both button lists stay parallel to Content.
    canBuyBtnList.push_back(Need(row, "CanBuy"));
    cantBuyBtnList.push_back(Need(row, "CantBuy"));
    return row;
}

// Decides which of the two buttons shows. Both lead to BuyAction, which makes its own checks, so a
// wrong guess here changes the look and not the purchase. A farmer without a room can't buy.
bool BuildingListPopup::CanBuy(const BuildingData& bd, int costGold, int costPower) const {
    DataManager& dm = DataManager::Instance();
    if (dm.Gold() < costGold || dm.Power() < costPower) return false;
    const PlayerController* farmer = GameManager::Instance()->PlayerController.get();
    const Room* room = farmer ? farmer->CurrentRoom.get() : nullptr;
    if (!room || !dm.MatchBuildingUpgrade(*room, bd.id()).CanUpgrade) return false;
    return dm.MatchShopDataNum(bd.id(), &bd) > 0;
}

// Fills in text, icon and button state. The costs and the tutorial look are left to Show, which
// sets them after this call; DressGuided in particular must come later, as it overrides the
// buttons chosen here.
void BuildingListPopup::DressOrdinaryRow(engine::GameObject* row, const BuildingData& bd, int costGold,
                                         int costPower) {
    DataManager& dm = DataManager::Instance();
    engine::GameObject* costPanel = Need(row, "CostPanel");
    if (IsStoreItem(bd)) {
        const DiamondShop& item = *bd.DiamondShopData();
        SetText(row, "Name", engine::Localization::GetTranslation(item.NameLocalizationID()));
        SetText(row, "Detail", engine::Localization::GetTranslation(item.DesLocalizationID()));
        SetIcon(row, item.Path());
        // A store item looks buyable even without stock; the press finds that out.
        Vis(row, "CanBuy", true);
        Vis(row, "CantBuy", false);
        // The gold figure of a store item holds its stock, so the coin picture beside it is
        // hidden.
        Vis(costPanel, "CostGold/CostName/Image", false);
    } else {
        SetText(row, "Name", BuildListText::Name(bd));
        std::string detail = BuildListText::Detail(bd);
        // A tower's description ends with its count in the room against its limit: 2 built of 5
        // adds "(2/5)" on a new line.
        if (bd.type() == Tower)
            detail += "\n(" + std::to_string(BuildListText::BuildingCount(bd, _ground.get())) + "/" +
                      std::to_string(BuildListText::BuildingMax(bd)) + ")";
        SetText(row, "Detail", detail);
        SetIcon(row, IconKey(bd));
        const bool can = CanBuy(bd, costGold, costPower);
        Vis(row, "CanBuy", can);
        Vis(row, "CantBuy", !can);
        Vis(costPanel, "CostGold/CostName/Image", true);
    }
    const auto stock = dm.ShopData().find(bd.id());
    SetText(row, "Icon/NumBg/Count", stock != dm.ShopData().end() ? std::to_string(stock->second) : "0");
    Vis(row, "Icon/NumBg", false);
    Vis(row, "AddPanel", false);
    costPanel->SetActive(true);
}

// Tells whether the current tutorial step points at this row. Beds and doors match by type, so any
// level will do, while the other steps ask for one exact id.
bool BuildingListPopup::IsGuidedRow(const BuildingData& bd) const {
    using G = PlayerController::GuidModeTypeNewVersion;
    const PlayerController* farmer = GameManager::Instance()->PlayerController.get();
    if (!_ground || !_ground->isGuiding || !farmer) return false;
    // The cast turns a negative index into a huge one, so the single bounds check below covers
    // both ends.
    const size_t idx = size_t(DataManager::Instance().GameData.NowGuideIdx);
    if (idx >= farmer->guideModes.size()) return false;
    switch (farmer->guideModes[idx]) {
    case G::farmlandClickGuide:
        return bd.type() == Bed;
    case G::doorClickGuide:
        return bd.type() == Door;
    case G::buildShotAfterDoorGuide:
        return bd.id() == 3001;
    case G::shotLevelUpGuide:
        return bd.id() == 3002;
    case G::buildFlashGrassRoundBedGuide:
        return bd.id() == 4001;
    case G::buildSunflowerRoundFlashGrassGuide:
        return bd.id() == 5001;
    default:
        return false;
    }
}

// Puts the video panel in place of the costs and lights the row, whatever the player can afford.
// Without freeLabel the panel keeps the text it already has.
void BuildingListPopup::DressGuided(engine::GameObject* row, bool freeLabel) {
    engine::GameObject* costPanel = Need(row, "CostPanel");
    Vis(costPanel, "CostGold", false);
    Vis(costPanel, "CostPower", false);
    Vis(costPanel, "Video", true);
    Vis(costPanel, "Video/CostName", false);
    if (freeLabel) SetText(costPanel, "Video/Cost", engine::Localization::GetTranslation("Free"));
    Vis(row, "CantBuy", false);
    Vis(row, "CanBuy", true);
    Vis(costPanel, "HandAnimation", true);
    // Takes off the cover that GuideBlackHandler has just put on, so it must run after that
    // method.
    Vis(row, "Black", false);
    // Remembered so that RefreshRows can restore this look after each pass over the buttons.
    guideObj = row;
}

void BuildingListPopup::GuideBlackHandler(engine::GameObject* row) {
    using G = PlayerController::GuidModeTypeNewVersion;
    DataManager& dm = DataManager::Instance();
    // Outside this one tutorial match the cover is left as it is.
    if (dm.IsDoGameGuide() != 1 || GameManager::Instance()->Mode() != 2 || dm.MultiLevel() != 9001) return;
    // The cover follows the current guide step; a farmer without one (no steps, or past the last) has
    // nothing to be guided to, so no row is covered.
    const PlayerController* farmer = GameManager::Instance()->PlayerController.get();
    const size_t idx = size_t(dm.GameData.NowGuideIdx);
    if (!farmer || idx >= farmer->guideModes.size()) {
        Vis(row, "Black", false);
        return;
    }
    const G step = farmer->guideModes[idx];
    // Two steps leave the rows uncovered: Done and clickFloatingBox.
    Vis(row, "Black", step != G::Done && step != G::clickFloatingBox);
}

// Opens the list on a spot, or opens it again after a tab change. A null spot leaves the list as
// it was.
void BuildingListPopup::Show(BuildingGround* ground, std::function<void(const BuildingData&)> onBuyOver,
                             std::function<void()> onReset) {
    if (!ground) return;
    DataManager& dm = DataManager::Instance();
    GameManager* gm = GameManager::Instance();
    const bool empty = ground->ID == 0;
    botanyText->SetActive(empty);
    botanyBg->SetActive(empty);
    upgradeText->SetActive(!empty);
    upgradeBg->SetActive(!empty);
    gameObject()->SetActive(true);
    initListData();
    // Hides the rows of the last opening first; otherwise a shorter list would leave old rows
    // visible below the new ones.
    for (int i = 0; i < Content->transform()->childCount(); ++i)
        Content->transform()->GetChild(i)->gameObject()->SetActive(false);
    _ground = ground;
    _onBuyOver = std::move(onBuyOver);
    _onReset = std::move(onReset);
    // These lists describe the rows of this opening. The button lists are not cleared with them,
    // because they belong to the row objects, which stay.
    inListData.clear();
    costGoldList.clear();
    costPowerList.clear();
    guideObj = nullptr;
    int count = 0;
    // An empty spot keeps the tab chosen last, while a built one goes to the tab of its own
    // building. It has to run before the rows are picked, as they come from tagSelect.
    TagsMatch(empty ? tagSelect : TabOfBuilding(dm, ground->ID));

    const PlayerController* farmer = gm->PlayerController.get();
    // Without a farmer the factor is 1, so the sheet costs stand.
    const float discount = farmer ? farmer->Discount() : 1.f;
    // The last matching row decides which extra rows follow. With no match both stay 0, a value no
    // BuildType has.
    int lastId = 0, lastType = 0;
    // The rows are copied so that a refill of the tab lists never leaves the actions dangling.
    std::vector<BuildingData> rows;
    for (const BuildingData* bd : RowsOnSpot(tagLists[size_t(tagSelect)], ground->ID))
        rows.push_back(*bd);
    engine::Ref<BuildingListPopup> self(this);
    for (const BuildingData& bd : rows) {
        const auto [costGold, costPower] = RowCosts(bd, discount);
        lastId = bd.id();
        lastType = bd.type();
        engine::GameObject* row = RowObject(count);
        inListData.push_back(bd);
        costGoldList.push_back(costGold);
        costPowerList.push_back(costPower);
        row->SetActive(true);
        DressOrdinaryRow(row, bd, costGold, costPower);
        GuideBlackHandler(row);
        engine::GameObject* costPanel = Need(row, "CostPanel");
        if (dm.IsDoGameGuide() == 1 && IsGuidedRow(bd)) {
            DressGuided(row, bd.id() == 4001 || bd.id() == 5001);
        } else {
            // A cost of 0 is hidden. The remaining calls undo what a video or guided row may have
            // left on this reused object.
            Vis(costPanel, "CostGold", costGold != 0);
            Vis(costPanel, "CostPower", costPower != 0);
            Vis(costPanel, "Video", false);
            Vis(costPanel, "Video/CostName", true);
            Vis(costPanel, "HandAnimation", false);
        }
        // RowCosts gives a store item 0, so its gold field was hidden above; here it is shown
        // again with the stock in it.
        if (IsStoreItem(bd)) {
            const auto& stock = dm.GameData.nowHasDiamondShopItemNums;
            const auto it = stock.find(bd.DiamondShopData()->ID());
            SetText(costPanel, "CostGold/Cost", std::to_string(it != stock.end() ? it->second : 0));
            Vis(costPanel, "CostGold", true);
        } else {
            SetText(costPanel, "CostGold/Cost", Tools::FormatNum(costGold, 0));
            SetText(costPanel, "CostPower/Cost", Tools::FormatNum(costPower, 0));
        }
        const bool guided = bool(guideObj);
        // The costs are copied under their own names because structured bindings can't be captured
        // directly before C++20. The row is copied too, as the local list is gone by the time of
        // the press.
        auto buy = [self, bd, costGold = costGold, costPower = costPower, guided] {
            if (self) self->BuyAction(bd, costGold, costPower, guided);
        };
        ScreenKit::Wire(Need(row, "CanBuy"), buy);
        // The CantBuy button runs the same action, so pressing it brings the tip that says why the
        // purchase is refused.
        ScreenKit::Wire(Need(row, "CantBuy"), buy);
        ++count;
    }
    // Stored for BuyAction, which passes it to CheckBuy. The extra rows below don't change it.
    lastRowIsDoor = lastType == Door;

    const int mode = gm->Mode();
    // On a built tower lastId is its next level, from which the sums start. A size that yields no
    // row leaves count alone, so the next one takes its place.
    if (lastType == Tower && (mode == 1 || mode == 4))
        for (int n : kUpgradeSizes)
            if (AddUpgradeItem(count, lastId, n)) ++count;
    if (OffersVideoRow(lastType, gm->VideoDoorCount, gm->VideoBedCount)) AddVideoItem(count++, lastId);
    // AddResetItem runs first and adds the row when it can. A spot with nothing left to upgrade
    // counts one more even without that row: with 0 rows count becomes 1, so ListHeight still
    // gives a height.
    if (!empty && (AddResetItem(count, ground->ID) || !ground->BuildingDataNext)) ++count;
    MatchUiSize(ground, count);
}

// groundId is the first level to buy, not the one standing on the spot. Returns false before
// touching any row when there is no such offer.
bool BuildingListPopup::AddUpgradeItem(int count, int groundId, int upLevel) {
    const PlayerController* farmer = GameManager::Instance()->PlayerController.get();
    std::optional<UpgradeRow> up =
        MultiUpgrade(DataManager::Instance(), groundId, upLevel, farmer ? farmer->Discount() : 1.f);
    if (!up) return false;
    engine::GameObject* row = RowObject(count);
    // The three entries land at index count as long as the rows before it have theirs, which is
    // why these rows come straight after the ordinary ones.
    inListData.push_back(up->target);
    costGoldList.push_back(up->costGold);
    costPowerList.push_back(up->costPower);
    row->SetActive(true);
    SetText(row, "Name",
            engine::Localization::GetTranslation("Upgrade") + " Lv." + std::to_string(up->levelFigure));
    SetText(row, "Detail", BuildListText::Detail(up->target));
    SetIcon(row, IconKey(up->target));
    DataManager& dm = DataManager::Instance();
    // Gold and power alone decide here, and RefreshRows applies the same test to these rows later.
    const bool can = dm.Gold() >= up->costGold && dm.Power() >= up->costPower;
    Vis(row, "CanBuy", can);
    Vis(row, "CantBuy", !can);
    Vis(row, "Icon/NumBg", false);
    Vis(row, "AddPanel", false);
    engine::GameObject* costPanel = Need(row, "CostPanel");
    costPanel->SetActive(true);
    Vis(costPanel, "CostGold", up->costGold != 0);
    Vis(costPanel, "CostPower", up->costPower != 0);
    Vis(costPanel, "Video", false);
    Vis(costPanel, "HandAnimation", false);
    SetText(costPanel, "CostGold/Cost", Tools::FormatNum(up->costGold, 0));
    SetText(costPanel, "CostPower/Cost", Tools::FormatNum(up->costPower, 0));
    engine::Ref<BuildingListPopup> self(this);
    auto action = [self, target = up->target, gold = up->costGold, power = up->costPower] {
        if (self) self->UpgradeAction(target, gold, power);
    };
    ScreenKit::Wire(Need(row, "CanBuy"), action);
    ScreenKit::Wire(Need(row, "CantBuy"), action);
    return true;
}

// doorId may also be a bed. Nothing is added to inListData, so the refresh passes this row by and
// its button stays lit.
void BuildingListPopup::AddVideoItem(int count, int doorId) {
    std::optional<BuildingData> target = DataManager::Instance().GetBuildingDataById(doorId);
    if (!target) return;
    engine::GameObject* row = RowObject(count);
    row->SetActive(true);
    SetText(row, "Name", BuildListText::Name(*target));
    SetText(row, "Detail", BuildListText::Detail(*target));
    SetIcon(row, "TileImage/" + std::string(target->path()));
    Vis(row, "CanBuy", true);
    Vis(row, "CantBuy", false);
    Vis(row, "Icon/NumBg", false);
    Vis(row, "AddPanel", false);
    engine::GameObject* costPanel = Need(row, "CostPanel");
    costPanel->SetActive(true);
    Vis(costPanel, "CostGold", false);
    Vis(costPanel, "CostPower", false);
    Vis(costPanel, "Video", true);
    Vis(costPanel, "HandAnimation", false);
    // The caption beside the figures is dropped when the NoAds flag is 1.
    Vis(costPanel, "Video/CostName", DataManager::Instance().NoAds() != 1);
    GameManager* gm = GameManager::Instance();
    const auto [left, limit] = VideoRowFigures(target->type(), gm->VideoDoorCount, gm->VideoBedCount);
    // One video left of a limit of 2 reads "(1/2)" after the word for free.
    SetText(costPanel, "Video/Cost",
            engine::Localization::GetTranslation("Free") + "(" + std::to_string(left) + "/" +
                std::to_string(limit) + ")");
    engine::Ref<BuildingListPopup> self(this);
    ScreenKit::Wire(Need(row, "CanBuy"), [self, bd = *target] {
        if (self) self->VideoUpgradeAction(bd);
    });
    GuideBlackHandler(row);
}

// Returns false for an empty spot, an unknown id or a building that can't be dismantled; Show then
// has no row to count for it.
bool BuildingListPopup::AddResetItem(int count, int groundId) {
    if (groundId == 0) return false;
    std::optional<BuildingData> data = DataManager::Instance().GetBuildingDataById(groundId);
    if (!data || !OffersDismantle(*data)) return false;
    engine::GameObject* row = RowObject(count);
    row->SetActive(true);
    const std::string dismantle = engine::Localization::GetTranslation("Dismantle");
    SetText(row, "Name", dismantle);
    SetText(row, "Detail", dismantle);
    SetIcon(row, "TileImage/TearDown");
    Vis(row, "CanBuy", true);
    Vis(row, "CantBuy", false);
    Vis(row, "Icon/NumBg", false);
    Vis(row, "AddPanel", false);
    engine::GameObject* costPanel = Need(row, "CostPanel");
    costPanel->SetActive(true);
    const auto [gold, power] = DismantleRefund(*data);
    // Visibility follows the full cost and not the refund: a building that cost 1 gold shows a
    // refund of 0.
    Vis(costPanel, "CostGold", data->costGold() != 0);
    Vis(costPanel, "CostPower", data->costPower() != 0);
    SetText(costPanel, "CostGold/Cost", Tools::FormatNum(gold, 0));
    SetText(costPanel, "CostPower/Cost", Tools::FormatNum(power, 0));
    Vis(costPanel, "Video", false);
    Vis(costPanel, "HandAnimation", false);
    engine::Ref<BuildingListPopup> self(this);
    // The handler keeps its own copy of the building, so the refund paid matches the one shown.
    ScreenKit::Wire(Need(row, "CanBuy"), [self, bd = *data] {
        if (self) self->DismantleAction(bd);
    });
    GuideBlackHandler(row);
    return true;
}

// When ListHeight gives nothing, the window, tab bar and scroll area all stay as the last opening
// left them.
void BuildingListPopup::MatchUiSize(BuildingGround* ground, int count) {
    const bool built = ground && ground->ID != 0;
    const std::optional<float> height = ListHeight(built, count);
    if (!height) return;
    engine::Vec2 size = BgImage->sizeDelta();
    size.y = *height;
    BgImage->SetSizeDelta(size);
    // A built spot has no tab bar, so its list starts 60 units higher: an offset of -200 instead
    // of -260.
    Tags->SetActive(!built);
    engine::Vec2 top = ScrollBgRectTransform->offsetMax();
    top.y = ScrollTop(built);
    ScrollBgRectTransform->SetOffsetMax(top);
}

void BuildingListPopup::Update() {
    time += engine::Time::deltaTime();
    if (time < kRefreshSeconds) return;
    // Subtracting keeps the remainder, so the pace holds over time: 0.32 leaves 0.02 for the next
    // round. After a long frame of 1.0 the following frames refresh too until the rest is used up.
    time -= kRefreshSeconds;
    RefreshRows();
}

// Brings the buttons in line with gold and power gained or spent since the opening. The costs are
// those of the opening, so a discount that changes meanwhile shows at the next one.
void BuildingListPopup::RefreshRows() {
    DataManager& dm = DataManager::Instance();
    for (size_t i = 0; i < inListData.size() && i < canBuyBtnList.size(); ++i) {
        const BuildingData& bd = inListData[i];
        if (bd.type() == SkillBuilding) {
            const auto it = dm.ShopData().find(bd.id());
            // A skill building with no shop entry, or with 0 in it, keeps the button state it was
            // opened with.
            if (it == dm.ShopData().end() || it->second == 0) continue;
        }
        bool can;
        // Store items stay lit. A tower row past the first is judged by money alone, as the
        // several-level rows are; the first goes through CanBuy with its prerequisite and shop
        // count.
        if (IsStoreItem(bd))
            can = true;
        else if (bd.type() == Tower && i > 0)
            can = dm.Gold() >= costGoldList[i] && dm.Power() >= costPowerList[i];
        else
            can = CanBuy(bd, costGoldList[i], costPowerList[i]);
        canBuyBtnList[i]->SetActive(can);
        cantBuyBtnList[i]->SetActive(!can);
    }
    // Must follow the loop, which may just have switched the guided row to CantBuy because the
    // player can't pay for it.
    if (engine::GameObject* row = guideObj.get()) {
        engine::GameObject* costPanel = Need(row, "CostPanel");
        Vis(row, "AddPanel", false);
        Vis(costPanel, "CostGold", false);
        Vis(costPanel, "CostPower", false);
        Vis(row, "CantBuy", false);
        Vis(costPanel, "Video/CostName", false);
        Vis(costPanel, "Video", true);
        Vis(row, "CanBuy", true);
        Vis(costPanel, "HandAnimation", true);
    }
}
