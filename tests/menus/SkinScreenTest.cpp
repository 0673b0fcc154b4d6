// The skin page from the menu scene's own template: the order of the tiles, the action button's table
// with a waiting trial, the coin buy with and without enough coins, the grid from the screen size, the
// tiles' lock texts; and the height correction of a skin page template across a resize.
#include "data/DataManager.h"
#include "data/SkinDataSvc.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/Input.h"
#include "engine/view/Screen.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/LayoutGroup.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/scene/Prefab.h"
#include "framework/GameAssetKeys.h"
#include "menus/MenuDecoration.h"
#include "menus/SkinPopupAdapter.h"
#include "menus/SkinPopupNew.h"
#include "menus/SkinPopupRoleUnitMono.h"
#include "services/LogEventEnSvc.h"
#include "shop/MenuServices.h"
#include "shop/PlatformHookup.h"
#include "ui/GUIManager.h"
#include "ui/PhoneScreen.h"

#include <fstream>
#include <set>
#include <gtest/gtest.h>

using namespace engine;

namespace {
// A null root or an unknown path gives null, which lets the helpers below take the result of
// another lookup unchecked.
GameObject* At(GameObject* root, std::string_view path) {
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
// Unlike activeSelf, this also needs each parent to be active, so a tile part under a hidden BG
// counts as not shown. A path that does not exist also gives false.
bool Shown(GameObject* root, std::string_view path) {
    GameObject* go = At(root, path);
    return go && go->activeInHierarchy();
}
std::string TextAt(GameObject* root, std::string_view path) {
    GameObject* go = At(root, path);
    auto* t = go ? go->GetComponent<Text>() : nullptr;
    // The marker stands for a missing node or Text, so a failed comparison prints it instead of
    // crashing.
    return t ? t->text() : "<none>";
}
void Tap(GameObject* root, std::string_view path) {
    GameObject* go = At(root, path);
    // The click is invoked directly, so this check stands in for the rule that a hidden button
    // can't be pressed. A failed ASSERT leaves Tap but not the test that called it.
    ASSERT_TRUE(go && go->activeInHierarchy()) << path;
    go->GetComponent<Button>()->onClick().Invoke();
}
// Builds a skin through the same field table that reads JSON, so tests need no sheet row. The cost
// is text because its meaning depends on the lock type: coins for 1, a stage id such as 9012 for
// 5.
Skin Row(int id, int type, const char* rank, int lockType = 1, const char* cost = "100") {
    Skin s;
    Skin::Fields().FromJson(s, {{"id", id}, {"type", type}, {"rank", rank}, {"lockType", lockType}, {"cost", cost}});
    return s;
}

// The tests run the real skin page, cut out of the menu scene file, under a bare Canvas and
// MainUI. Records a test needs, such as coins, bought skins or a waiting trial, are in most cases
// set before Page(), which shows the page and lets it settle.
class SkinScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The page derives its grid and area from the screen size, so a known size is set first. A
        // test that wants another one changes it before calling Page().
        Screen::SetSize(1080, 1920);
        GameAssetKeys::InstallRoutes();
        PlatformHookup::Install();
        // tips is static and shared by the fixture's tests, so messages from an earlier test have
        // to go.
        tips.clear();
        MenuServices::Backend b;
        // Tips are recorded instead of displayed. The lambda needs no capture because tips is
        // static.
        b.showTip = [](const std::string& t) { tips.push_back(t); };
        MenuServices::Install(b);
        // The tests compare English labels such as "In use", so the language is fixed.
        Localization::SetCurrentLanguageCode("en");
        DataManager::Instance().Init();
        SkinDataSvc::Instance().Init();
        LogEventEnSvc::Instance().GameStart();
        GUIManager::Instance();
        canvas_ = GameObject::Create<RectTransform>("Canvas");
        area_ = GameObject::Create<RectTransform>("MainUI");
        area_->transform()->SetParent(canvas_->transform(), false);
    }
    /// The skin page as the menu scene has it, under the page area, shown.
    SkinPopupNew* Page() {
        // KM_ASSETS has to be set to the asset folder, because the result of getenv goes straight
        // into a string.
        std::ifstream in(std::string(std::getenv("KM_ASSETS")) + "/scenes/Menu.json");
        const Json scene = Json::parse(in);
        for (const Json& root : scene["roots"])
            if (root.value("name", "") == "Canvas")
                for (const Json& child : root["children"])
                    if (child.value("name", "") == "MainUI")
                        for (const Json& page : child["children"])
                            if (page.value("name", "") == "SkinPopupNew") {
                                // Just the page's own subtree is turned back into text and
                                // instantiated, so the rest of the menu scene is not built.
                                GameObject* go = Prefab::FromJson(page.dump()).Instantiate(area_->transform());
                                auto* skins = go->GetComponent<SkinPopupNew>();
                                skins->Show();
                                // Tiles are made over several frames, so the page is returned once
                                // they can be looked up.
                                Loop::StepFrames(5);
                                return skins;
                            }
        return nullptr;
    }
    static GameObject* Tile(SkinPopupNew* page, int id) {
        Transform* grid = page->BottomShowContent->transform();
        for (int i = 0; i < grid->childCount(); ++i) {
            GameObject* tile = grid->GetChild(i)->gameObject();
            auto* unit = tile->GetComponent<SkinPopupRoleUnitMono>();
            // Matching by skin id and not by position keeps a lookup valid when a purchase changes
            // the order of the tiles.
            if (unit && unit->skinData && unit->skinData->id() == id) return tile;
        }
        return nullptr;
    }
    // Gives the ids in display order. Each child of the grid must be a filled tile, since unit and
    // skinData are not checked as they are in Tile.
    static std::vector<int> TileIds(SkinPopupNew* page) {
        std::vector<int> ids;
        Transform* grid = page->BottomShowContent->transform();
        for (int i = 0; i < grid->childCount(); ++i)
            ids.push_back(grid->GetChild(i)->gameObject()->GetComponent<SkinPopupRoleUnitMono>()->skinData->id());
        return ids;
    }
    // The frames after the tap let the preview, the skills and the action button follow the new
    // selection. As in Tap, a failed ASSERT ends this helper and not the test.
    static void Select(SkinPopupNew* page, int id) {
        GameObject* tile = Tile(page, id);
        ASSERT_TRUE(tile) << id;
        Tap(tile, "BG");
        Loop::StepFrames(3);
    }
    // Returns the label of the action button, or an empty string when the button is hidden, so one
    // comparison covers both its presence and its text.
    static std::string Action(SkinPopupNew* page) {
        return Shown(page->SkinShow.get(), "BG/BuyOrUse") ? TextAt(page->SkinShow.get(), "BG/BuyOrUse/Text") : "";
    }
    static inline std::vector<std::string> tips;
    GameObject* canvas_ = nullptr;
    GameObject* area_ = nullptr;
};
} // namespace

TEST(SkinOrder, OwnedFromSsrDownThenUnownedFromAUp) {
    const RowList<Skin> rows = {std::make_shared<Skin>(Row(1, 1, "A")),   std::make_shared<Skin>(Row(2, 1, "SSR")),
                                std::make_shared<Skin>(Row(3, 1, "SR")),  std::make_shared<Skin>(Row(4, 1, "SSR")),
                                std::make_shared<Skin>(Row(5, 1, "B")),   std::make_shared<Skin>(Row(6, 1, "S")),
                                std::make_shared<Skin>(Row(7, 1, "Z"))};
    const std::set<int> owned = {1, 2, 3};
    // Ownership comes in as a predicate, so the order can be tested without a player record. Owned
    // ids 1, 2, 3 come out as 2, 3, 1 (SSR, SR, A), then unowned 4, 5, 6 as 5, 6, 4 (B, S, SSR).
    const RowList<Skin> order =
        SkinPopupNew::DisplayOrder(rows, [&](const Skin& s) { return owned.count(s.id()) > 0; });
    std::vector<std::string> ranks;
    for (const auto& s : order)
        ranks.push_back(s->rank());
    // The row of an unknown rank is a sheet error and is left out.
    EXPECT_EQ(ranks, (std::vector<std::string>{"SSR", "SR", "A", "B", "S", "SSR"}));
}

TEST(SkinButton, TheBuyUseInUseTable) {
    using A = SkinPopupNew::Action;
    using B = SkinPopupNew::ButtonState;
    struct Case {
        const char* what;
        Skin skin;
        bool owned;
        int trial, inUse;
        B want;
    };
    // The numbers after owned are the waiting trial, 0 for none, and the skin in use, which is the
    // trial itself while one waits. A waiting trial takes Use away from other owned skins but
    // leaves Buy. The empty state means no button, as for unowned skins that coins can't buy.
    // InUse is a text key, which the page shows as "In use".
    const Case cases[] = {
        {"unowned coin skin", Row(10003, 1, "B", 1), false, 0, 10001, {true, "Buy", A::Buy}},
        {"unowned video skin", Row(10007, 1, "S", 2), false, 0, 10001, {}},
        {"unowned offer skin", Row(10002, 1, "B", 4), false, 0, 10001, {}},
        {"the waiting trial", Row(10004, 1, "S", 1), false, 10004, 10004, {true, "InUse", A::None}},
        {"owned while another trial waits", Row(10001, 1, "A", 999), true, 10004, 10004, {}},
        {"unowned coin skin while another trial waits", Row(10003, 1, "B", 1), false, 10004, 10004,
         {true, "Buy", A::Buy}},
        {"owned farmer not in use", Row(10003, 1, "B", 1), true, 0, 10001, {true, "Use", A::UseFarmer}},
        {"owned farmer in use", Row(10001, 1, "A", 999), true, 0, 10001, {true, "InUse", A::None}},
        {"owned zombie not in use", Row(20003, 2, "B", 1), true, 0, 20001, {true, "Use", A::UseZombie}},
        {"zombie trial", Row(20004, 2, "S", 1), false, 20004, 20004, {true, "InUse", A::None}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkinPopupNew::ButtonFor(c.skin, c.owned, c.trial, c.inUse), c.want) << c.what;
}

TEST(SkinGrid, CellsAndAreaFromTheScreenSize) {
    struct Case {
        float height, area;
    };
    // The category bar 110 high, the strip 90, insets 60 and spacing 24: three cells of 324 a row.
    for (const Case c : {Case{2340, 903}, Case{1920, 483}, Case{1200, 0}}) {
        // The area is the height minus 437, the bar's 110, 800 and the strip's 90: 2340 - 1437 =
        // 903 and 1920 - 1437 = 483, while 1200 would go negative and is held at 0.
        const auto g = SkinPopupNew::GridFor(1080, c.height, 110, 90, 60, 24);
        EXPECT_FLOAT_EQ(g.areaHeight, c.area) << c.height;
        // The width is (1080 - 60 - 2 x 24) / 3 = 324, so the 60 covers both insets together. The
        // cell does not change with the screen height.
        EXPECT_FLOAT_EQ(g.cell.x, 324);
        EXPECT_NEAR(g.cell.y, 459.15, 0.01);
    }
}

TEST_F(SkinScreen, DesktopWindowGetsThePhoneLayoutOfItsShape) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(w);
        // The size must change before Page(), which lays the page out for the screen it finds.
        Screen::SetSize(w, h);
        SkinPopupNew* page = Page();
        ASSERT_TRUE(page);
        auto* area = dynamic_cast<RectTransform*>(At(page->BottomShow.get(), "BG")->transform());
        // The phone of the window's shape: 1920 high at 16:9 and wider, 2340 at 9:19.5.
        EXPECT_FLOAT_EQ(area->sizeDelta().y, PhoneScreen::Height() - 437 - 110 - 800 - 90);
        // The two shapes give 483 and 903. A layout using the window's own 720 would have no area
        // left.
        EXPECT_GT(area->sizeDelta().y, 400);
        auto* grid = page->BottomShowContent->GetComponent<GridLayoutGroup>();
        EXPECT_FLOAT_EQ(grid->cellSize.x, 324);
        // The page is removed at once so that the next shape starts with an empty page area.
        DestroyImmediate(page->gameObject());
    }
}

TEST_F(SkinScreen, FreshRecordShowsTheSkinInUseFirstAndItsSkills) {
    SkinPopupNew* page = Page();
    ASSERT_TRUE(page);
    const std::vector<int> ids = TileIds(page);
    // Asserted because front() below needs a tile to exist.
    ASSERT_EQ(ids.size(), 11u);
    EXPECT_EQ(ids.front(), 10001);
    EXPECT_EQ(page->nowShowSkinID, 10001);
    EXPECT_TRUE(Shown(Tile(page, 10001), "Broad"));
    EXPECT_FALSE(Shown(Tile(page, 10003), "Broad"));
    EXPECT_EQ(Action(page), "In use");
    // The try button is hidden for an owned skin and appears once the unowned 10011 is selected.
    EXPECT_FALSE(Shown(page->SkinShow.get(), "BG/Role/TryRole"));
    EXPECT_EQ(TextAt(page->SkinShow.get(), "BG/Skills/SkinName/Text"), "Farmer");
    EXPECT_EQ(page->SkinShowSkillsContent->transform()->childCount(), 1);
    Select(page, 10011);
    EXPECT_EQ(page->SkinShowSkillsContent->transform()->childCount(), 3);
    EXPECT_TRUE(Shown(page->SkinShow.get(), "BG/Role/TryRole"));
    EXPECT_TRUE(Shown(Tile(page, 10011), "Broad"));
}

TEST_F(SkinScreen, CoinBuyShortThenExactThenUse) {
    DataManager& dm = DataManager::Instance();
    // 10003 costs 1500, so this is one coin short and the next amount is exact. Together they pin
    // the comparison at "at least the price".
    dm.SetCoin(1499);
    SkinPopupNew* page = Page();
    Select(page, 10003);
    EXPECT_EQ(Action(page), "Buy");
    Tap(page->SkinShow.get(), "BG/BuyOrUse");
    Loop::StepFrames(10);
    EXPECT_EQ(tips, std::vector<std::string>{"Not enough coins"});
    // The failed purchase also opens the coin offers under the page area, while coins and
    // ownership stay as they were.
    EXPECT_TRUE(Shown(area_, "DiamondListPopup"));
    EXPECT_EQ(dm.Coin(), 1499);
    EXPECT_FALSE(dm.MatchSkinHas(10003));

    dm.SetCoin(1500);
    Tap(page->SkinShow.get(), "BG/BuyOrUse");
    Loop::StepFrames(3);
    EXPECT_EQ(dm.Coin(), 0);
    EXPECT_TRUE(dm.MatchSkinHas(10003));
    // The preview returns to the skin in use; the bought one now offers "Use".
    EXPECT_EQ(page->nowShowSkinID, 10001);
    EXPECT_EQ(TileIds(page)[0], 10003); // owned B before owned A
    // The purchase put the preview back on 10001, so the bought skin has to be selected again
    // before it can be used.
    Select(page, 10003);
    EXPECT_EQ(Action(page), "Use");
    Tap(page->SkinShow.get(), "BG/BuyOrUse");
    EXPECT_EQ(dm.PlayerSkin(), 10003);
    EXPECT_EQ(dm.GameData.PlayerSkin, 10003);
    // No frame is stepped after the tap, so the button must change within the click itself.
    EXPECT_EQ(Action(page), "In use");
}

TEST_F(SkinScreen, WaitingFarmerTrialBlocksUseAndLeavesZombiesAlone) {
    DataManager& dm = DataManager::Instance();
    dm.SkinBuy(10003);
    // Both records are set before the page is built: 10003 is owned but not in use, and 10004 is a
    // farmer waiting as a trial.
    dm.SetPlayerSkinTry(10004);
    SkinPopupNew* page = Page();
    // The selection is the saved choice, which now has no button while the trial waits.
    EXPECT_EQ(page->nowShowSkinID, 10001);
    EXPECT_EQ(Action(page), "");
    Select(page, 10003);
    // 10003 is owned and would normally offer Use, but the waiting trial takes that away.
    EXPECT_EQ(Action(page), "");
    Select(page, 10004);
    // 10004 is not owned, yet it counts as the skin in use for as long as its trial waits.
    EXPECT_EQ(Action(page), "In use");
    EXPECT_FALSE(Shown(page->SkinShow.get(), "BG/Role/TryRole"));
    // The trial's tile draws as unlocked: no cover, no cost, an empty info label.
    GameObject* trial = Tile(page, 10004);
    EXPECT_FALSE(Shown(trial, "BG/Dark"));
    EXPECT_FALSE(Shown(trial, "BG/NeedBuy"));
    EXPECT_TRUE(Shown(trial, "BG/Info"));
    EXPECT_FALSE(Shown(trial, "BG/Info/Text"));

    Tap(page->SkinCategory.get(), "Zombies/UnSelected");
    Loop::StepFrames(3);
    EXPECT_FALSE(page->FarmerCategory());
    // The zombie tab selects its own skin in use, and the farmer trial does not take away its
    // button.
    EXPECT_EQ(page->nowShowSkinID, 20001);
    EXPECT_EQ(Action(page), "In use");
    EXPECT_EQ(TileIds(page).front(), 20001);
    EXPECT_EQ(TileIds(page).size(), 11u);
}

TEST_F(SkinScreen, LockedTilesNameWhatUnlocksThem) {
    SkinPopupNew* page = Page();
    struct Case {
        int id;
        const char* info; // nullptr: the cost badge instead
        const char* cost;
    };
    for (const Case& c : {Case{10007, "Watch videos to get", nullptr}, Case{10005, "Daily login", nullptr},
                          Case{10002, "From offers", nullptr}, Case{10009, "Stage 16", nullptr},
                          Case{10003, nullptr, "1500"}}) {
        SCOPED_TRACE(c.id);
        GameObject* tile = Tile(page, c.id);
        ASSERT_TRUE(tile);
        EXPECT_TRUE(Shown(tile, "BG/Dark"));
        // A locked tile shows either a text or a cost badge, not both, so these two checks are
        // opposites for each case.
        EXPECT_EQ(Shown(tile, "BG/Info"), c.info != nullptr);
        EXPECT_EQ(Shown(tile, "BG/NeedBuy"), c.cost != nullptr);
        if (c.info) {
            EXPECT_EQ(TextAt(tile, "BG/Info/Text"), c.info);
        }
        if (c.cost) {
            EXPECT_EQ(TextAt(tile, "BG/NeedBuy/Text"), c.cost);
        }
    }
    // The cost of a lock type 5 skin is a stage id, and the label shows its number in the list:
    // 9012 becomes 12.
    EXPECT_EQ(*SkinPopupRoleUnitMono::LockText(Row(1, 1, "A", 5, "9012")), "Stage 12");
    EXPECT_EQ(*SkinPopupRoleUnitMono::LockText(Row(1, 1, "A", 999, "0")), "Default");
    // A lock type without a text gives an empty result, which is why the two lines above can
    // dereference theirs and this one can't.
    EXPECT_FALSE(SkinPopupRoleUnitMono::LockText(Row(1, 1, "A", 7, "0")));
}

TEST(SkinPageAdapter, ShiftIsTheShortfallUpTo300AndAResizeReplacesIt) {
    // The shift is the design height minus the actual one: 2340 - 2200 = 140, and 2340 - 2040
    // reaches the cap of 300.
    for (auto [h, shift] : {std::pair{2040.f, 300.f}, std::pair{2200.f, 140.f}, std::pair{2340.f, 0.f}})
        EXPECT_FLOAT_EQ(std::max(0.f, SkinPopupAdapter::Shift(2340, h)), shift) << h;
    // Shift itself goes negative on a screen taller than the design, so the clamp to 0 is applied
    // outside it, as in the loop above.
    EXPECT_LT(SkinPopupAdapter::Shift(2340, 2500), 0);

    Screen::SetSize(1080, 2340);
    // Position y and height are the values the adapter changes and the test reads, so x and width
    // are fixed.
    auto child = [](const char* name, float y, float hgt) {
        Json n = {{"name", name},
                  {"components", {{{"type", "RectTransform"}, {"fields", {{"anchoredPosition", {0, y}}, {"sizeDelta", {100, hgt}}}}}}}};
        return n;
    };
    // The children carry different positions and heights, so a shift applied to the wrong part or
    // the wrong value shows up in the checks.
    Json page = {{"name", "Page"},
                 {"components", {{{"type", "RectTransform"}}, {{"type", "SkinPopupAdapter"}}}},
                 {"children", {child("RoleStage", 500, 400), child("SkillCard", 0, 600), child("Scroll View", 0, 500),
                               child("UseChoiceBtn", -800, 100), child("Arrows", 300, 100)}}};
    GameObject* go = Prefab::FromJson(page.dump()).Instantiate(nullptr);
    auto y = [go](const char* n) { return dynamic_cast<RectTransform*>(At(go, n)->transform())->anchoredPosition().y; };
    auto h = [go](const char* n) { return dynamic_cast<RectTransform*>(At(go, n)->transform())->sizeDelta().y; };
    Loop::StepFrames(2);
    // At the design height the shift is 0, so the template's own value has to survive.
    EXPECT_FLOAT_EQ(y("RoleStage"), 500);
    Screen::SetSize(1080, 2200);
    Loop::StepFrames(2);
    // The shift of 140 moves RoleStage from 500 to 360 and shortens SkillCard from 600 to 460.
    EXPECT_FLOAT_EQ(y("RoleStage"), 360);
    EXPECT_FLOAT_EQ(h("SkillCard"), 460);
    Screen::SetSize(1280, 720); // 1920 high phone: the cap, replacing the 140
    Loop::StepFrames(2);
    // The shortfall is 2340 - 1920 = 420, held at 300, and it is taken from the original 500.
    // Taken from the 360 of the last resize it would give 60.
    EXPECT_FLOAT_EQ(y("RoleStage"), 200);
    EXPECT_FLOAT_EQ(y("UseChoiceBtn"), -1100);
    EXPECT_FLOAT_EQ(h("SkillCard"), 300);
    Screen::SetSize(1080, 2340);
    Loop::StepFrames(2);
    // Back at the design height each value returns to the template's, so repeated resizes leave no
    // drift behind.
    EXPECT_FLOAT_EQ(y("Arrows"), 300);
    EXPECT_FLOAT_EQ(h("SkillCard"), 600);
    DestroyImmediate(go);
}

TEST_F(SkinScreen, KeyAOpensThePageBWhenAloneHidesIt) {
    SkinPopupNew* page = Page();
    page->gameObject()->SetActive(false);
    GameObject* hook = GameObject::Create("Hook");
    // CodeTest sits on its own object and points at the page through aa, so it can open the page
    // while that is inactive.
    hook->AddComponent<CodeTest>()->aa = Ref<GameObject>(page->gameObject());
    Input::QueueKey(KeyCode::A, true);
    Input::QueueKey(KeyCode::B, true);
    Loop::StepFrames(1);
    // Both keys are released for a frame, so the later B counts as a new press made without A.
    Input::QueueKey(KeyCode::A, false);
    Input::QueueKey(KeyCode::B, false);
    Loop::StepFrames(1);
    EXPECT_TRUE(page->gameObject()->activeSelf());
    Input::QueueKey(KeyCode::B, true);
    Loop::StepFrames(1);
    Input::QueueKey(KeyCode::B, false);
    Loop::StepFrames(1);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    // The hook is removed at once so that it can't answer key presses in later tests.
    DestroyImmediate(hook);
}

TEST_F(SkinScreen, TrialThroughTheGateWaitsAsInUse) {
    DataManager& dm = DataManager::Instance();
    // One voucher is enough for the gate to grant the trial without a video.
    dm.SetVideoCash(1);
    SkinPopupNew* page = Page();
    Select(page, 10008);
    Tap(page->SkinShow.get(), "BG/Role/TryRole");
    Loop::StepFrames(3);
    // A voucher pays for it; the trial waits for the next match and the page shows it in use.
    EXPECT_EQ(dm.VideoCash(), 0);
    EXPECT_EQ(dm.PlayerSkinTry(), 10008);
    // The trial is stored apart from the saved choice, which stays 10001.
    EXPECT_EQ(dm.GameData.PlayerSkin, 10001);
    EXPECT_EQ(Action(page), "In use");
    EXPECT_FALSE(Shown(page->SkinShow.get(), "BG/Role/TryRole"));
    EXPECT_FALSE(Shown(Tile(page, 10008), "BG/Dark"));
}
