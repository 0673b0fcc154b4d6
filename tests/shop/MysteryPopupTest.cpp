// The prize grid from its real template: the free turns and the gate after them, one payment per tile
// whatever the taps and the late grants, the draws of each row (seeded), and a save per turned tile.
#include "shop/MysteryPopup.h"
#include "data/DataFixtures.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/store/SaveLoad.h"
#include "engine/store/Settings.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "framework/GameAssetKeys.h"
#include "framework/Tools.h"
#include "services/LogEventEnSvc.h"
#include "services/host/StandinHost.h"
#include "shop/PlatformHookup.h"
#include "ui/GUIManager.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {
/// Nine rows alike: a coin range and item pairs, weighed by pro1 and pro2.
Json Rows(const std::string& coins, int pro1, const std::string& items, int pro2) {
    // One row for each of the nine tiles. They are alike, so a result does not depend on which row
    // a tile uses. A weight of 0 rules its prize out: weights 1 and 0 give only coins, 0 and 1
    // only items.
    Json rows = Json::array();
    for (int n = 1; n <= 9; ++n)
        rows.push_back({{"id", n},
                        {"type1", 1},
                        {"random1", coins},
                        {"pro1", pro1},
                        {"type2", 3},
                        {"random2", items},
                        {"pro2", pro2}});
    return rows;
}

// Fixture that opens the grid on a prize table chosen by the test and taps tiles through their
// real buttons. Setup lives in Start instead of SetUp because the table must be in place before
// DataManager is initialised. Deactivating and reactivating the popup object deals a new board,
// which the draw tests use to collect many prizes from one instance.
class MysteryGrid : public ::testing::Test {
protected:
    void Start(Json rows = Rows("50,100", 1, "6003,1", 0)) {
        GameAssetKeys::InstallRoutes();
        Settings::Instance().Set("host_ad_seconds", 0);
        PlatformHookup::Install();
        DataManager::SetTableSourceForTest(kmtest::TablesWith({{"NineBox", std::move(rows)}}));
        DataManager::Instance().Init();
        DataManager::Instance().SetGameMode(1);
        LogEventEnSvc::Instance().GameStart();
        // A fixed seed makes the draws repeat from run to run, so the checks on ranges and shares
        // below do not fail by chance.
        Random::InitState(7);
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        GameObject* popups = GameObject::Create<RectTransform>("Popups", canvas->transform());
        GUIManager::Instance();
        engine::Task<GameObject*> t = Tools::GetUIObject("MysteryPopup", popups);
        for (int i = 0; i < 10 && !t.IsCompleted(); ++i)
            Loop::StepFrames(1);
        // A failed assertion in a helper leaves only that helper, not the test that called it.
        ASSERT_TRUE(t.IsCompleted() && t.Result());
        t.Result()->SetActive(true);
        grid_ = t.Result()->GetComponent<MysteryPopup>();
        ASSERT_TRUE(grid_);
        ASSERT_EQ(grid_->Layout->childCount(), 9);
    }
    Transform* Tile(int i) const { return grid_->Layout->GetChild(i); }
    void Tap(int i) const { Tile(i)->gameObject()->GetComponent<Button>()->onClick().Invoke(); }
    bool Shown(int i, const char* part) const { return Tile(i)->Find(part)->gameObject()->activeSelf(); }
    std::string Num(int i) const { return Tile(i)->Find("Num")->gameObject()->GetComponent<Text>()->text(); }
    // IsOpen gives a bool, which adds 0 or 1 for each tile.
    int Turned() const {
        int n = 0;
        for (int i = 0; i < 9; ++i)
            n += MysteryPopup::IsOpen(Tile(i));
        return n;
    }
    static size_t Videos() { return StandinHost::Current()->CallsTo("ShowVideo").size(); }

    MysteryPopup* grid_ = nullptr;
};
} // namespace

TEST_F(MysteryGrid, FreeTurnsFirstThenTheGateWithTheCloseControlAndVideoMarks) {
    Start();
    DataManager& dm = DataManager::Instance();
    EXPECT_GE(grid_->randomNum, 1);
    EXPECT_LT(grid_->randomNum, 4);
    // The number of free turns is drawn from 1 to 3. Pinning it to 1 makes the first tap free and
    // sends the second to the gate.
    grid_->randomNum = 1;
    EXPECT_FALSE(grid_->Close->activeSelf());
    EXPECT_FALSE(Shown(0, "Tip"));

    Tap(0);
    EXPECT_TRUE(Shown(0, "Icon"));
    EXPECT_TRUE(Shown(0, "Light"));
    EXPECT_FALSE(Shown(0, "Image"));
    // The close control appears with the first turned tile, and since the only free turn is used,
    // the eight other tiles now carry the video mark.
    EXPECT_TRUE(grid_->Close->activeSelf());
    for (int i = 1; i < 9; ++i)
        EXPECT_TRUE(Shown(i, "Tip")) << i;
    EXPECT_EQ(Videos(), 0u);
    const int coins = dm.Coin();
    // The prize is drawn from 50 to 100, so only its lower end can be checked here.
    EXPECT_GE(coins, 50);

    // A turned tile again: nothing spent, nothing paid.
    dm.SetVideoCash(1);
    Tap(0);
    EXPECT_EQ(dm.VideoCash(), 1);
    EXPECT_EQ(dm.Coin(), coins);

    // Past the free turn a tile needs the gate: a voucher first, then a watched video.
    Tap(1);
    // The voucher turns the tile within the tap. The next tap finds no voucher left, asks for a
    // video and leaves the tile face down until the host answers.
    EXPECT_EQ(dm.VideoCash(), 0);
    EXPECT_TRUE(MysteryPopup::IsOpen(Tile(1)));
    Tap(2);
    EXPECT_FALSE(MysteryPopup::IsOpen(Tile(2)));
    EXPECT_EQ(Videos(), 1u);
    Loop::StepFrames(3);
    EXPECT_TRUE(MysteryPopup::IsOpen(Tile(2)));
    // Tiles 0, 1 and 2 are counted; the second tap on tile 0 is not.
    EXPECT_EQ(grid_->openCount, 3);

    // Not watched to the end: the tile stays face down.
    Settings::Instance().Set("host_rewarded_outcome", "not_ready");
    Tap(3);
    Loop::StepFrames(3);
    EXPECT_FALSE(MysteryPopup::IsOpen(Tile(3)));

    // A new showing starts face down with the close control hidden.
    int closes = 0;
    grid_->OnCloseCall = [&] { ++closes; };
    grid_->Close->GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(grid_->gameObject()->activeSelf());
    // Activating the object is what resets the board: tiles face down, count back to 0 and the
    // close control hidden again.
    grid_->gameObject()->SetActive(true);
    EXPECT_EQ(Turned(), 0);
    EXPECT_EQ(grid_->openCount, 0);
    EXPECT_FALSE(grid_->Close->activeSelf());
}

TEST_F(MysteryGrid, ATileTurnsOncePerVideoWhateverTheTapsAndLateGrants) {
    Start();
    DataManager& dm = DataManager::Instance();
    // Without free turns even the first tap goes through the gate, which this test needs.
    grid_->randomNum = 0;
    // A video of half a second is still running when the second and third taps arrive.
    Settings::Instance().Set("host_ad_seconds", 0.5);
    Tap(4);
    Tap(4); // while its video plays
    Loop::StepFrames(2);
    Tap(4);
    EXPECT_EQ(Videos(), 1u);
    // Waits for the grant but gives up after 120 frames. The extra frames afterwards leave time
    // for a second grant, which would show in the counts below.
    for (int i = 0; i < 120 && !MysteryPopup::IsOpen(Tile(4)); ++i)
        Loop::StepFrames(1);
    Loop::StepFrames(3);
    EXPECT_TRUE(MysteryPopup::IsOpen(Tile(4)));
    EXPECT_EQ(grid_->openCount, 1);
    EXPECT_EQ(Turned(), 1);
    const int coins = dm.Coin();

    // A grant that arrives for a tile already turned pays nothing.
    Settings::Instance().Set("host_ad_seconds", 0);
    // Calling this directly skips the check made on a tap, so a second video is asked for. Its
    // grant then finds the tile open and must change neither the count nor the coins.
    grid_->Do9BlockAD(Tile(4));
    Loop::StepFrames(3);
    EXPECT_EQ(Videos(), 2u);
    EXPECT_EQ(grid_->openCount, 1);
    EXPECT_EQ(dm.Coin(), coins);
}

TEST_F(MysteryGrid, CoinDrawsCoverTheRangeBothEndsIncluded) {
    Start(Rows("50,100", 1, "6003,1", 0));
    DataManager& dm = DataManager::Instance();
    // With ads removed the gate grants within the tap, so the loops need no frames between tile
    // and payment.
    dm.SetNoAds(1);
    const int stock = dm.ShopData()[6003];
    std::set<int> seen;
    // 40 showings of 9 tiles make 360 draws over the 51 values from 50 to 100, about seven for
    // each value, enough to meet both ends.
    for (int showing = 0; showing < 40; ++showing) {
        grid_->gameObject()->SetActive(false);
        grid_->gameObject()->SetActive(true);
        for (int i = 0; i < 9; ++i) {
            const int before = dm.Coin();
            Tap(i);
            const int won = dm.Coin() - before;
            // The number on the tile must be the amount really paid, not a separate draw.
            ASSERT_EQ(Num(i), std::to_string(won));
            seen.insert(won);
        }
    }
    // The set is ordered, so its first and last elements are the smallest and largest prize.
    EXPECT_EQ(*seen.begin(), 50);
    EXPECT_EQ(*seen.rbegin(), 100);
    EXPECT_EQ(dm.ShopData()[6003], stock);
}

TEST_F(MysteryGrid, ItemDrawsPickAPairAtEvenChanceAndAddItsStock) {
    // The item text is read in pairs of id and number: 2 of item 6003 or 5 of item 6007. The coin
    // weight of 0 keeps coins out.
    Start(Rows("50,100", 0, "6003,2,6007,5", 1));
    DataManager& dm = DataManager::Instance();
    dm.SetNoAds(1);
    const int coins = dm.Coin(), stockA = dm.ShopData()[6003], stockB = dm.ShopData()[6007];
    // A multiset keeps repeated labels, so count gives the number of times each pair was drawn.
    std::multiset<std::string> shown;
    for (int showing = 0; showing < 12; ++showing) {
        grid_->gameObject()->SetActive(false);
        grid_->gameObject()->SetActive(true);
        for (int i = 0; i < 9; ++i) {
            Tap(i);
            shown.insert(Num(i));
        }
    }
    Loop::StepFrames(3); // the buildings' pictures
    EXPECT_EQ(dm.Coin(), coins);
    const size_t twos = shown.count("x2"), fives = shown.count("x5");
    // 12 showings of 9 tiles give 108 draws, and each one must be one of the two pairs. Even
    // chances mean about 54 each, so the bound of 30 leaves wide room.
    EXPECT_EQ(twos + fives, 108u);
    EXPECT_GT(twos, 30u);
    EXPECT_GT(fives, 30u);
    // The stock must match the labels: 50 tiles marked x2, for instance, add 100 to item 6003.
    EXPECT_EQ(dm.ShopData()[6003], stockA + int(2 * twos));
    EXPECT_EQ(dm.ShopData()[6007], stockB + int(5 * fives));
    EXPECT_TRUE(Tile(0)->Find("Icon")->gameObject()->GetComponent<Image>()->sprite());
}

TEST_F(MysteryGrid, EachTurnedTileIsSavedAtOnce) {
    Start();
    DataManager& dm = DataManager::Instance();
    // Three free turns let all three taps turn their tiles at once, without the gate.
    grid_->randomNum = 3;
    for (int i = 0; i < 3; ++i) {
        Tap(i);
        // The file is written in the background, so reading it back before the write has ended
        // could give the state before this tap.
        SaveLoad::WaitForWrites();
        const LoadResult<GameDataStruct> saved = SaveLoad::Load<GameDataStruct>(DataManager::SaveName);
        ASSERT_TRUE(saved.Loaded());
        EXPECT_EQ(saved.value->Coin, dm.Coin()) << i;
    }
}

TEST_F(MysteryGrid, AMalformedRowTurnsTheTileWithoutAPrize) {
    // Both prizes are broken, since the coin text is no range and the item id has no number after
    // it. With equal weights either may be drawn, and neither may pay.
    Start(Rows("lots", 1, "6003", 1));
    DataManager& dm = DataManager::Instance();
    const int coins = dm.Coin(), stock = dm.ShopData()[6003];
    Tap(0);
    EXPECT_TRUE(MysteryPopup::IsOpen(Tile(0)));
    EXPECT_EQ(dm.Coin(), coins);
    EXPECT_EQ(dm.ShopData()[6003], stock);
}
