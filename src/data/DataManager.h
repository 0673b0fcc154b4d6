// The central data object: every configuration list read from the tables, the player's saved record,
// the remote settings in force, the gold and power of the running match, the current game mode and a
// few values kept for the run. Made on first use and kept for the whole run; main thread only.
// Start-up calls Init() before anything reads the record.
//
// Its rules are split by subject: creation here (DataManager.cpp), loading, saving and the daily reset
// (DataManagerLoad.cpp), lookups and rules over the tables (DataManagerRules.cpp), and the currencies,
// modes and their texts (DataManagerPlayer.cpp). DataManager saves by itself only in the PlayerSkin
// setter and after granting a reward item; every other change is saved by its caller.
#pragma once

#include "data/AdUnitIds.h"
#include "data/BuildingData.h"
#include "data/BuildingRoom.h"
#include "data/Difficulties.h"
#include "data/GameDataStruct.h"
#include "data/ItemData.h"
#include "data/RegionXEcpm.h"
#include "data/RemoteSettingConfig.h"
#include "data/tables/AllTables.h"
#include "data/tables/TableLoader.h"
#include "framework/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The 33 configuration lists in load order: L(row type, property).
#define KM_DATAMANAGER_LISTS(L)                                                                              \
    L(BaseBuild, Buildings)                                                                                  \
    L(SkillBuild, SkillBuildings)                                                                            \
    L(RoleSkill, RoleSkills)                                                                                 \
    L(Hunter, Hunters)                                                                                       \
    L(SmallHunterData, SmallHunterDatas)                                                                     \
    L(Task, Tasks)                                                                                           \
    L(SingleLevel, SingleLevels)                                                                             \
    L(Shop, Shops)                                                                                           \
    L(Skin, Skins)                                                                                           \
    L(BotName, BotNames)                                                                                     \
    L(NineBox, NineBoxes)                                                                                    \
    L(PlayerHunter, PlayerHunters)                                                                           \
    L(WarriorsHunter, WarriorsHunters)                                                                       \
    L(Check, Checks)                                                                                         \
    L(GuideHunter, GuideHunters)                                                                             \
    L(Monster, Monsters)                                                                                     \
    L(Levels, Levels)                                                                                        \
    L(LuckyWheel, LuckyWheels)                                                                               \
    L(AdTicket, AdTickets)                                                                                   \
    L(Talent, Talents)                                                                                       \
    L(Recharge, Recharges)                                                                                   \
    L(Function, Functions)                                                                                   \
    L(RedDot, RedDots)                                                                                       \
    L(LevelHunterBornTime, LevelHunterBornTime)                                                              \
    L(LevelHunterTimes, LevelHunterTimes)                                                                    \
    L(LevelHunterHp, LevelHunterHp)                                                                          \
    L(LevelHunterAtk, LevelHunterAtk)                                                                        \
    L(Chapter, Chapters)                                                                                     \
    L(AIHard, AIHards)                                                                                       \
    L(SkillBuildChoose, SkillBuildChooses)                                                                   \
    L(MainLineTasks, MainTasks)                                                                              \
    L(MainTaskTotalReward, MainTaskTotalRewards)                                                             \
    L(DiamondShop, DiamondShopItemDatas)

// Properties that only read and write the record's int field of the same name.
#define KM_DATAMANAGER_RECORD_INTS(P)                                                                        \
    P(MultiLevelProgress)                                                                                    \
    P(GuidePupopStep)                                                                                        \
    P(IsGuide)                                                                                               \
    P(IsDoGameGuide)                                                                                         \
    P(Defeat)                                                                                                \
    P(PlayerSkinTry)                                                                                         \
    P(HunterSkinTry)                                                                                         \
    P(CheckDay)                                                                                              \
    P(HasCheck)                                                                                              \
    P(AudioOn)                                                                                               \
    P(LuckyWheelFreeTimes)                                                                                   \
    P(LuckyWheelVideoTimes)                                                                                  \
    P(DailySpecials)                                                                                         \
    P(BuyDiamondCount)                                                                                       \
    P(VoteCount)                                                                                             \
    P(MoreInterstitialAd)                                                                                    \
    P(GiftPack)                                                                                              \
    P(RemoveAdsDayCount)                                                                                     \
    P(GiftPackDayCount)                                                                                      \
    P(DailySpecialsDayCount)                                                                                 \
    P(SkinBuyDayCount)                                                                                       \
    P(MainMenuDayFirstShow)                                                                                  \
    P(TrySkinPaymentShow1)                                                                                   \
    P(TrySkinPaymentShow2)                                                                                   \
    P(TimeSpeed)                                                                                             \
    P(UpgradeMax)                                                                                            \
    P(ShowUnlockTalent)                                                                                      \
    P(PassLevel)

#define KM_DATAMANAGER_LIST_GETTER(Row, name)                                                                \
    const RowList<::Row>& name() const {                                                                     \
        return _##name;                                                                                      \
    }
#define KM_DATAMANAGER_LIST_FIELD(Row, name) RowList<::Row> _##name;
#define KM_DATAMANAGER_RECORD_INT(n)                                                                         \
    int n() const {                                                                                          \
        return GameData.n;                                                                                   \
    }                                                                                                        \
    void Set##n(int v) {                                                                                     \
        GameData.n = v;                                                                                      \
    }

class DataManager : public Singleton<DataManager> {
public:
    /// The saved record's file name in the save folder.
    static constexpr std::string_view SaveName = "kestrelmoor_saved_data";

    /// Whether a building may be built in a room, with the building's level record.
    struct MatchBuildResponse {
        bool CanUpgrade = false;
        std::optional<::BuildingData> BuildingData;
    };

    /// What the data layer asks of a running match. The match fills these in; unset means no match.
    struct MatchProbe {
        /// The level of the player's hunter (zombie mode); nullopt when there is none.
        std::function<std::optional<int>()> playerHunterLevel;
        /// Whether a match scene is loaded whose match controller runs in divine mode.
        std::function<bool()> divineMode;
    };

    /// Loads every sheet and takes the 33 lists, then the simulated opponents' names and skins from the
    /// preference store. A sheet that fails to load leaves its list empty (the loader logs it).
    DataManager();

    // ---- Configuration lists (shared, read-only rows in sheet order) ----
    KM_DATAMANAGER_LISTS(KM_DATAMANAGER_LIST_GETTER)

    // ---- Fields ----
    RemoteSettingConfig RemoteConfig; // the remote settings in force; start-up replaces it
    std::map<int, int> RedDotDaily;   // per-badge state for this run
    int BasGold = 0, BasePower = 0;   // a match's start gold and power; nothing sets them
    int showComment = 0;              // 1 once a stage result asks for a rating, 2 once it showed
    bool isGameStart = false;         // a match has run in this launch
    int sendCount = 0;                // copies of each rate-multiplied event; set by start-up
    int ResourcesMulit = 1;           // building income multiplier (3 during the boost)
    bool FirstResourcesMulti = true;  // the first income boost of a match is free
    int daysFarFromFirstLogin = 0;    // calendar days from the first login to today
    RegionXEcpm default_Ads_RegionXEcpm{"ALL", 5, 10, 20, 35, 50};
    RegionXEcpm default_Ads_CDXEcpm{"ALL", 10, 10, 10, 10, 10};
    /// The gift pack: no ads, the skin 10006, 3000 coins and the talents 8901, 8906 and 8903.
    std::vector<ItemData> default_GiftPackItems{{7, 0, 1},    {2, 10006, 1}, {1, 0, 3000},
                                                {5, 8901, 1}, {5, 8906, 1},  {5, 8903, 1}};
    std::vector<std::string> Default_InsAdID = BuiltInInsAdID();
    std::vector<std::string> Default_RewardAdID = BuiltInRewardAdID();
    GameDataStruct GameData;  // the saved record; replaced only by LoadData
    int MainMenuCount = 0;    // main-menu openings in this run
    bool RemoteError = false; // true: the remote fetch failed and the built-in defaults are in force
    int nowClickMode = 0;     // last clicked menu entry: 1 multi-level, 2 zombie, 3 warriors, 4 single
    MatchProbe matchProbe;

    // ---- Load, save, daily reset (DataManagerLoad.cpp) ----
    /// LoadData(); the save/load manager has only its binary form.
    void Init();
    /// Loads the record (a missing or unreadable file gives a fresh one; a damaged file is first
    /// replaced by its backup when that reads), repairs what older records lack, then MatchDayData().
    void LoadData();
    /// Writes the whole record under SaveName. A failure is logged by the save/load manager.
    void SaveData();
    /// The daily reset at the first launch of a calendar day, and the first-login bookkeeping.
    void MatchDayData();
    /// 1 on the first call ever, afterwards whole days since that first call, plus 1.
    int GetLoginDay();
    /// Sends each retention event that has come due and was not sent before, in list order.
    void DoRententionPoints();
    /// Seconds of match play today; raising it raises DayGameTimeCount.
    float DayGameTime() const { return GameData.DayGameTime; }
    void SetDayGameTime(float v);
    /// Minutes of match play in total; reaching a minute of the remote list sends its event.
    float FullPlayTime() const { return GameData.fullPlayTime; }
    void SetFullPlayTime(float v);

    // ---- Lookups and rules (DataManagerRules.cpp); none of them saves ----
    /// The first row in sheet order with that key, or nullptr.
    std::shared_ptr<const Skin> GetSkinById(int id) const;
    std::shared_ptr<const ::BaseBuild> GetBaseBuildById(int id) const;
    std::shared_ptr<const ::SkillBuild> GetSkillBuildById(int id) const;
    std::shared_ptr<const RoleSkill> GetRoleSkillById(int id) const;
    std::shared_ptr<const ::Levels> GetLevelsById(int id) const;
    std::shared_ptr<const MainLineTasks> GetMainLineTasksById(int id) const;
    std::shared_ptr<const Talent> GetTalentById(int id) const;
    std::shared_ptr<const Shop> GetShopById(int id) const;
    std::shared_ptr<const Skin> GetSkinDataByNumId(int numId) const;

    /// A new level record from the first of the base-building, skill-building and item-store sheets that
    /// has the id; nullopt when none has.
    std::optional<::BuildingData> GetBuildingDataById(int id) const;
    /// Whether the building `id` may be built in `room`, by its prerequisite kind: none; the bed at level
    /// `need` or above; the door at that level (always in warriors mode); a floor building of that type.
    MatchBuildResponse MatchBuildingUpgrade(const BuildingRoom& room, int id) const;
    /// The owned stock of a skill building (type 6; 0 when absent), 1 for any other building. The type
    /// comes from `data`, or from the id's level record when `data` is nullptr.
    int MatchShopDataNum(int id, const ::BuildingData* data) const;
    /// Adds `num` to the stock of `id`.
    void ShopBuy(int id, int num);
    /// Marks the skin owned; a skin new to the record also sends "MainCherWndRefreshUI".
    void SkinBuy(int id);
    bool MatchSkinHas(int id) const;
    bool MatchSkinSkillHas(int skinId, int skillNo) const;
    /// Marks skill slot `skillNo` of a skin unlocked, lengthening its list as needed (four slots first).
    void UnlockSkinSkill(int skinId, int skillNo);
    /// The talent's stage has been reached and its required talent is owned.
    bool MatchTalentLock(const Talent& data) const;
    /// MatchTalentLock and enough coins for its price.
    bool MatchTalentCanBuy(const Talent& data) const;
    /// The skill buildings the rivals may build in the current mode: tab 2, then 3, then 4, sheet order.
    RowList<::SkillBuild> MatchAISkillBuildList() const;
    /// Unlocks menu entry `no`, lengthening the list with zeros first when it is too short.
    void UnlockMenu(int no);

    // ---- Currencies, modes, player state (DataManagerPlayer.cpp) ----
    KM_DATAMANAGER_RECORD_INTS(KM_DATAMANAGER_RECORD_INT)
    std::map<int, int>& ShopData() { return GameData.ShopData; }
    std::map<int, int>& SkinData() { return GameData.SkinData; }
    std::map<int, std::vector<int>>& SkinSkillData() { return GameData.SkinSkillData; }
    std::map<int, int>& TrySkinFreeList() { return GameData.TrySkinFreeList; }

    /// Stores the coins, then sends "CoinChange" and "MatchRedDot" (no values), in that order.
    int Coin() const { return GameData.Coin; }
    void SetCoin(int v);
    /// Coin() + delta, held within 0 and the largest int, so no grant or spend wraps the total.
    void AddCoin(long long delta);
    /// Stores the vouchers, then sends "VideoCashChange" with the new value.
    int VideoCash() const { return GameData.VideoCash; }
    void SetVideoCash(int v);
    /// VideoCash() + delta, held within 0 and the largest int.
    void AddVideoCash(long long delta);
    /// Gold and power of the running match (not saved).
    int Gold() const { return _Gold; }
    void SetGold(int v) { _Gold = v; }
    int Power() const { return _Power; }
    void SetPower(int v) { _Power = v; }
    /// -1 until the menu opens; 0 menu, 1 single player, 2 multi-level, 3 zombie mode, 4 warriors mode.
    int GameMode() const { return _GameMode; }
    void SetGameMode(int v) { _GameMode = v; }
    /// The selected multi-level stage; a record holding 0 reads as the guided first stage 9001.
    int MultiLevel() const { return GameData.MultiLevel == 0 ? 9001 : GameData.MultiLevel; }
    void SetMultiLevel(int v) { GameData.MultiLevel = v; }
    /// 1 while a match in divine mode is loaded, else the record's value.
    int NoAds() const;
    void SetNoAds(int v) { GameData.NoAds = v; }
    /// The trial skin while one is set, else the chosen one. Setting stores the choice and saves.
    int PlayerSkin() const {
        return GameData.PlayerSkinTry != 0 ? GameData.PlayerSkinTry : GameData.PlayerSkin;
    }
    void SetPlayerSkin(int v);
    /// The same for the hunter's skin; setting does not save.
    int HunterSkin() const {
        return GameData.HunterSkinTry != 0 ? GameData.HunterSkinTry : GameData.HunterSkin;
    }
    void SetHunterSkin(int v) { GameData.HunterSkin = v; }
    /// Rewarded videos watched today; setting also counts one more toward InterAdCount.
    int VideoCount() const { return GameData.VideoCount; }
    void SetVideoCount(int v);
    /// Never below 0: a negative value is stored as 0.
    int InterAdCount() const { return _InterAdCount; }
    void SetInterAdCount(int v) { _InterAdCount = v < 0 ? 0 : v; }
    std::map<int, int>& NowHasDiamondShopItemNums() { return GameData.nowHasDiamondShopItemNums; }
    void SetNowHasDiamondShopItemNums(std::map<int, int> v) {
        GameData.nowHasDiamondShopItemNums = std::move(v);
    }
    std::map<int, bool>& MultiHasGetReward() { return GameData.multiHasGetReward; }
    void SetMultiHasGetReward(std::map<int, bool> v) { GameData.multiHasGetReward = std::move(v); }
    /// Video counts toward unlocking two menu functions, kept in the preference store: every read takes
    /// the stored value, every write stores it.
    int HunterLockVideoCount();
    void SetHunterLockVideoCount(int v);
    int WarriorsLockVideoCount();
    void SetWarriorsLockVideoCount(int v);
    /// Names and skins of the simulated opponents: entry 0 the hunter, then the farmers.
    const std::vector<std::string>& BotDataNames() const { return _BotDataNames; }
    void SetBotDataNames(std::vector<std::string> v) { _BotDataNames = std::move(v); }
    const std::vector<int>& BotDataSkins() const { return _BotDataSkins; }
    void SetBotDataSkins(std::vector<int> v) { _BotDataSkins = std::move(v); }

    /// "out", "smode", "mmode", "zmode", "cmode" for modes 0 to 4, else "Error".
    std::string GetModeString() const;
    /// The mode's progress number as text: PassLevel (modes 1 and 4), the stage (2), the player hunter's
    /// level (3, "HunterPlayerError" without one); empty in other modes.
    std::string GetModeLevelNew() const;
    /// "sLevel_", "mLevel_", "zMode_" or "cLevel_" + the mode's number (logged with the mode's name);
    /// nullopt outside modes 1 to 4.
    std::optional<std::string> GetModeLevel() const;
    /// "mMode" + stage, "zMode", "cMode" or "sMode" by the last clicked menu entry; any other entry
    /// throws std::logic_error("GetModePreEnter Error").
    std::string GetModePreEnter() const;
    /// Sends `eventName` with "<prefix><number>_<levelInfo>" for the current mode; nothing outside 1 to 4.
    void LogEventEnWithLevel(std::string_view eventName, std::string_view levelInfo) const;
    /// The same with "<levelInfo>_<prefix><number>".
    void LogEventEnWithLevelHaed(std::string_view eventName, std::string_view levelInfo) const;

    /// The first IPv4 address of this machine's host name (logged); throws std::runtime_error("No network
    /// adapters with an IPv4 address in the system!") when there is none.
    static std::string GetLocalIPAddress();
    /// The player's country by IP address: this build asks no outside service, so always nullopt.
    static std::optional<std::string> GetUserCountryByIp(std::string_view ip);
    static void RemoteVersion() {}

    /// Tests: the next DataManager made reads its sheets from `source` instead of assets/tables (an empty
    /// function: the assets again). Cleared by the test reset.
    static void SetTableSourceForTest(TableLoader::AssetSource source);

private:
    /// The analytics prefix and number of the current mode ("sLevel" and PassLevel ...); nullopt outside
    /// modes 1 to 4. The number is nullopt in zombie mode without a player's hunter.
    struct ModeNumber {
        std::string_view prefix;
        std::optional<int> number;
    };
    std::optional<ModeNumber> CurrentModeNumber() const;
    /// The prefix and number for a level-tagged event; nullopt outside modes 1 to 4, and (logged) in
    /// zombie mode without a player's hunter.
    std::optional<std::pair<std::string_view, int>> EventModeNumber(std::string_view eventName) const;

    TableLoader tableLoader_;
    KM_DATAMANAGER_LISTS(KM_DATAMANAGER_LIST_FIELD)
    int _Gold = 0, _Power = 0;
    int _GameMode = -1;
    int _InterAdCount = 0;
    int _HunterLockVideoCount = 0, _WarriorsLockVideoCount = 0;
    std::vector<std::string> _BotDataNames;
    std::vector<int> _BotDataSkins;
};
