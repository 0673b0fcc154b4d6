// The player's saved record: progress, currencies, ownership, daily counters, ad and A/B settings. One
// instance per run lives in DataManager::GameData; it is saved whole and loaded whole through its field
// table, so a file from an older build, which lacks some fields, loads with those fields fresh.
//
// Fields reset at the first launch of each day: HasCheck, DailySpecials, VideoCount, LuckyWheelFreeTimes,
// LuckyWheelVideoTimes, BuyDiamondCount, DayGameTime, VoteCount, TicketBuy, FreeCoinCount, the
// TrySkinPaymentShow and *DayCount counters, TrySkinFreeList, MainMenuDayFirstShow and DailyPackAD.
// Maps by id: ShopData (skill-building stock), SkinData (1 owned, 0 not), SkinSkillData (one flag per
// skill slot), TrySkinFreeList (trials used today), RedDot (badge state), the task progress texts,
// nowHasDiamondShopItemNums (match-item stock) and multiHasGetReward (claimed stage rewards).
// RetentionLoged is empty until start-up sizes it to the remote retention list.
#pragma once

#include "data/AdUnitIds.h"
#include "data/Difficulties.h"
#include "data/ModeUnlockData.h"
#include "engine/core/FieldTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace savedtypes {
using IntMap = std::map<int, int>;
using IntListMap = std::map<int, std::vector<int>>;
using TextMap = std::map<int, std::string>;
using BoolMap = std::map<int, bool>;
using IntList = std::vector<int>;
using FloatList = std::vector<float>;
using TextList = std::vector<std::string>;
using Text = std::string;
} // namespace savedtypes

// Every saved field in declaration order (the stored layout): F(type, name, fresh value).
#define KM_GAMEDATA_FIELDS(F)                                                                                \
    F(IntMap, ShopData, {})                                                                                  \
    F(IntMap, SkinData, {})                                                                                  \
    F(IntListMap, SkinSkillData, {})                                                                         \
    F(IntList, TicketBuy, (IntList(6, 0)))                                                                   \
    F(IntList, DiamondBuy, (IntList(6, 0)))                                                                  \
    F(IntList, Talent, {})                                                                                   \
    F(IntList, MenuLockList, (IntList{1, 1, 0, 0, 0, 0}))                                                    \
    F(FloatList, WarriorsSkillCD, (FloatList{900, 600, 600}))                                                \
    F(IntMap, TrySkinFreeList, {})                                                                           \
    F(IntMap, RedDot, {})                                                                                    \
    F(TextMap, mainLineTaskData, {})                                                                         \
    F(TextMap, mainTaskTotalData, {})                                                                        \
    F(int, FreeCoinCount, 0)                                                                                 \
    F(int, Coin, 0)                                                                                          \
    F(int, IsGuide, 0)                                                                                       \
    F(int, IsDoGameGuide, 1)                                                                                 \
    F(int, PassLevel, 0)                                                                                     \
    F(int, Defeat, 0)                                                                                        \
    F(int, PlayerSkin, 10001)                                                                                \
    F(int, HunterSkin, 20001)                                                                                \
    F(int, PlayerSkinTry, 0)                                                                                 \
    F(int, HunterSkinTry, 0)                                                                                 \
    F(int, NoAds, 0)                                                                                         \
    F(int, DailySpecials, 0)                                                                                 \
    F(int, VoteCount, 0)                                                                                     \
    F(int, CheckDay, 0)                                                                                      \
    F(int, HasCheck, 0)                                                                                      \
    F(int, AudioOn, 1)                                                                                       \
    F(int, MoreInterstitialAd, -1)                                                                           \
    F(int, LuckyWheelFreeTimes, 1)                                                                           \
    F(int, LuckyWheelVideoTimes, 1)                                                                          \
    F(int, VideoCount, 0)                                                                                    \
    F(int, BuyDiamondCount, 0)                                                                               \
    F(float, DayGameTime, 0)                                                                                 \
    F(int, DayGameTimeCount, -1)                                                                             \
    F(int, VideoCash, 0)                                                                                     \
    F(int, MultiLevel, 9001)                                                                                 \
    F(int, MultiLevelProgress, 0)                                                                            \
    F(int, GuidePupopStep, 0)                                                                                \
    F(int, GiftPack, 0)                                                                                      \
    F(int, ComboPack1, 0)                                                                                    \
    F(int, ComboPack2, 0)                                                                                    \
    F(int, ComboPack3, 0)                                                                                    \
    F(int, DailyPackAD, 0)                                                                                   \
    F(int, RemoveAdsDayCount, 0)                                                                             \
    F(int, GiftPackDayCount, 0)                                                                              \
    F(int, DailySpecialsDayCount, 0)                                                                         \
    F(int, SkinBuyDayCount, 0)                                                                               \
    F(int, MainMenuDayFirstShow, 0)                                                                          \
    F(int, TrySkinPaymentShow1, 0)                                                                           \
    F(int, TrySkinPaymentShow2, 0)                                                                           \
    F(int, TimeSpeed, 0)                                                                                     \
    F(int, UpgradeMax, 0)                                                                                    \
    F(int, ShowUnlockTalent, 0)                                                                              \
    F(int, ChapterSet, 0)                                                                                    \
    F(int, ChapterNewSet, 0)                                                                                 \
    F(int, CloudData, 0)                                                                                     \
    F(int, ChristmasGift, 0)                                                                                 \
    F(int, GetMainlineTotalAward, 0)                                                                         \
    F(int, NowGuideIdx, 0)                                                                                   \
    F(ModeUnlockData, modeUnlockData, {})                                                                    \
    F(bool, startWithFullTalentOnce, false)                                                                  \
    F(bool, startWithFullTalentAllTime, false)                                                               \
    F(float, fullPlayTime, 0)                                                                                \
    F(bool, IsAFOpen, false)                                                                                 \
    F(Difficulties, nowSelectDiff, Difficulties::Normal)                                                     \
    F(IntMap, nowHasDiamondShopItemNums, {})                                                                 \
    F(IntList, RetentionLoged, {})                                                                           \
    F(bool, isNewPlayer, false)                                                                              \
    F(BoolMap, multiHasGetReward, {})                                                                        \
    F(bool, isSingleModeFirstClear, true)                                                                    \
    F(bool, isZombieModeFirstClear, true)                                                                    \
    F(bool, isWarriorsModeFirstClear, true)                                                                  \
    F(Text, AorB, "UnInit")                                                                                  \
    F(TextList, InsAdID, BuiltInInsAdID())                                                                   \
    F(TextList, RewardAdID, BuiltInRewardAdID())                                                             \
    F(int, insCache, -1)                                                                                     \
    F(std::int64_t, DivineStartTime, -1)                                                                     \
    F(int, OpenFromLevelID, -1)                                                                              \
    F(int, DivineLevel, -1)                                                                                  \
    F(int, discordClickBonus, 0)

// Turns one row of the list into a member with its initialiser: F(int, PlayerSkin, 10001) becomes
// int PlayerSkin = 10001. Commas inside braces still split macro arguments, so list values such as
// (IntList{1, 1, 0, 0, 0, 0}) need the outer parentheses, while {} has no comma and needs none.
// Round and curly brackets also differ for vectors: IntList(6, 0) is six zeros, but IntList{6, 0}
// would be the two values 6 and 0.
#define KM_GAMEDATA_MEMBER(T, n, fresh) T n = fresh;

// A default-constructed instance is a meaningful state: ReadRecord returns one when no usable file
// exists, and LoadData builds one to learn the fallback skins. Changing a fresh value therefore
// affects new players and also older records that lack the field. Some fresh values are markers
// that other code acts on: DayGameTimeCount starts at -1, and the daily reset turns any negative
// value into 1. The aliases bring the short type names of the list into the struct's scope, where
// the member expansion looks them up.
struct GameDataStruct {
    using IntMap = savedtypes::IntMap;
    using IntListMap = savedtypes::IntListMap;
    using TextMap = savedtypes::TextMap;
    using BoolMap = savedtypes::BoolMap;
    using IntList = savedtypes::IntList;
    using FloatList = savedtypes::FloatList;
    using TextList = savedtypes::TextList;
    using Text = savedtypes::Text;

    // One row adds the member, its table entry and its part in the comparison together, so fields
    // belong in the list and not beside it. The row's name is also its stored key: after a rename,
    // the value in an existing file is no longer found and the field loads fresh. A type
    // containing a comma, such as std::map<int, int>, would split into two macro arguments, hence
    // the aliases. Each type also needs its own ==, or the defaulted comparison below is deleted.
    // The macro supplies the semicolons, so none follows here.
    KM_GAMEDATA_FIELDS(KM_GAMEDATA_MEMBER)

    bool operator==(const GameDataStruct&) const = default;
    // Built on the first call and shared by later ones, the table lives until the program ends. It
    // holds names and member pointers, not values, so one table serves any instance; LoadData
    // passes it GameData to log the record as JSON. The row F(int, Coin, 0) becomes .Add("Coin",
    // &GameDataStruct::Coin). The type and the fresh value are dropped in that expansion, so
    // defaults exist only in the member initialisers.
    static const engine::FieldTable<GameDataStruct>& Fields();
};
