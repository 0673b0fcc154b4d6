// The remote settings record: ad pacing by country and A/B group, shop rewards, rating prompts,
// difficulty by country, analytics event lists and the count-server rows. A new record holds the
// built-in defaults that apply when the settings server cannot be reached. Its JSON keys are the field
// names (the settings reply matches them ignoring case; keys it lacks keep their defaults).
#pragma once

#include "data/GmoControle.h"
#include "data/ItemData.h"
#include "data/RegionXEcpm.h"
#include "engine/core/FieldTable.h"

#include <string>
#include <vector>

// Every field in declaration order: F(type, name, built-in default).
#define KM_REMOTESETTING_FIELDS(F)                                                                           \
    F(int, KeepLocalControl, 0)                                                                              \
    F(float, MoreInterstitialAdProbability, 0)                                                               \
    F(float, WarriorsSkillCD1, 0)                                                                            \
    F(float, WarriorsSkillCD2, 0)                                                                            \
    F(float, WarriorsSkillCD3, 0)                                                                            \
    F(int, RemoveAdsOn, 1)                                                                                   \
    F(int, RemoveAdsDayMax, 1)                                                                               \
    F(int, GiftPackOn, 1)                                                                                    \
    F(int, GiftPackDayMax, 1)                                                                                \
    F(int, GiftPackMultiLevel, 9002)                                                                         \
    F(int, GiftPackSingleOn, 1)                                                                              \
    F(int, GiftPackWarriorsOn, 1)                                                                            \
    F(int, GiftPackHunterOn, 0)                                                                              \
    F(Items, GiftPackItems, {})                                                                              \
    F(int, DailySpecialsOn, 1)                                                                               \
    F(int, DailySpecialsDayMax, 1)                                                                           \
    F(int, DailySpecialsMultiLevel, 9002)                                                                    \
    F(int, DailySpecialsSingleOn, 1)                                                                         \
    F(int, DailySpecialsWarriorsOn, 1)                                                                       \
    F(int, DailySpecialsHunterOn, 1)                                                                         \
    F(int, DailySpecialsAfterRemoveAd, 1)                                                                    \
    F(int, DailySpecialsAfterGiftPack, 1)                                                                    \
    F(int, SkinBuyOn, 1)                                                                                     \
    F(int, SkinBuyDayFarmerMax, 1)                                                                           \
    F(int, SkinBuyDayHunterMax, 1)                                                                           \
    F(int, SkinBuyMultiLevel, 9002)                                                                          \
    F(int, SkinBuySingleOn, 1)                                                                               \
    F(int, SkinBuyWarriorsOn, 1)                                                                             \
    F(int, SkinBuyHunterOn, 1)                                                                               \
    F(int, DoorRebornMaxCount, 1)                                                                            \
    F(int, DoorRebornCoinCost, 100)                                                                          \
    F(IntList, PaymentCoinNums, (IntList{600, 1200, 2400, 9000, 15000}))                                     \
    F(IntList, PaymentCoinFirstAddNums, (IntList{2, 20, 80, 600, 1500}))                                     \
    F(IntList, PaymentCoinAddNums, (IntList{0, 0, 0, 0, 0}))                                                 \
    F(int, VideoCoin, 50)                                                                                    \
    F(int, VideoCoinCountMax, 5)                                                                             \
    F(int, ChristmasOpen, 0)                                                                                 \
    F(Text, ChristmasEndTime, "2022/12/26")                                                                  \
    F(int, CommentLevel, 9001)                                                                               \
    F(int, CommentWin, 1)                                                                                    \
    F(int, CommentStar, 4)                                                                                   \
    F(int, ShowFeedback, 1)                                                                                  \
    F(Text, Version, "1.0.0")                                                                                \
    F(IntList, Level1Time, (IntList{8, 8}))                                                                  \
    F(int, AdsRefresh, 0)                                                                                    \
    F(int, AdsKeep, 0)                                                                                       \
    F(TextList, ExEventTarget, {})                                                                           \
    F(TextList, DifficultyControlCountry, {})                                                                \
    F(int, DifficultyControlRandom, 0)                                                                       \
    F(float, DifficultyControlMonsterHPX, 1)                                                                 \
    F(float, AllHunterHPX, 1)                                                                                \
    F(int, BornHunterWhenAllDead, 0)                                                                         \
    F(TextList, InterstitialAdControlCountry, {})                                                            \
    F(int, IswInterstitialAdIntervalOpen, 0)                                                                 \
    F(int, ShowInterstitialAdInterval, 0)                                                                    \
    F(float, EventControlProbability, 0)                                                                     \
    F(int, ExEventQuantity, 0)                                                                               \
    F(IntList, Ads_mLevel, (IntList{18, 33}))                                                                \
    F(IntList, Ads_ChallengeTasks, (IntList{1, 3, 5, 7, 9}))                                                 \
    F(Ecpms, Ads_RegionXEcpm, {})                                                                            \
    F(IntList, Ads_RewardNum, (IntList{5, 10, 20, 35, 60}))                                                  \
    F(IntList, Ads_GameTime, (IntList{1, 2, 3, 4, 5, 10, 15, 20, 30}))                                       \
    F(IntList, Ads_Retention, (IntList{2, 3, 4, 5, 6, 7}))                                                   \
    F(Text, AFController, "PlaceHolder")                                                                     \
    F(Ecpms, Ads_CDXEcpm, {})                                                                                \
    F(int, CDSwitchByMultiLevel, 15)                                                                         \
    F(int, IsAdjoyOpen, 1)                                                                                   \
    F(TextList, AdjoyCloseControlCountry, {})                                                                \
    F(int, IsWiseChainOpen, 0)                                                                               \
    F(TextList, WiseChainCloseControlCountry, {})                                                            \
    F(float, AdCacheControl, 0)                                                                              \
    F(TextList, InsAdIDA, {})                                                                                \
    F(TextList, RewardAdIDA, {})                                                                             \
    F(int, insCacheA, 0)                                                                                     \
    F(TextList, InsAdIDB, {})                                                                                \
    F(TextList, RewardAdIDB, {})                                                                             \
    F(int, insCacheB, 0)                                                                                     \
    F(IntList, DivinePopLevels, (IntList{9018}))                                                             \
    F(TextList, CloseMenuInsertADCountry, (TextList{"cn", "CN"}))                                            \
    F(int, Ads_EcpmLevel, 4)                                                                                 \
    F(Gmos, GmoControl, {})

// Turns one row of the list into a member with its default: F(int, VideoCoin, 50) becomes "int
// VideoCoin = 50;". The semicolon belongs to the macro, so the rows need no separator between
// them. Defaults with several numbers stand in parentheses because the preprocessor splits
// arguments at commas and braces do not protect them: (IntList{18, 33}) stays one argument, while
// a bare IntList{18, 33} would count as two and break the expansion. An empty {} has no comma and
// needs no parentheses; it gives an empty list.
#define KM_REMOTESETTING_MEMBER(T, n, def) T n = def;

// The aliases must come before the list is expanded, because a member's type has to be known where
// the member is declared. The list itself can stand above the struct, since names such as Items or
// Ecpms are plain text until the macro is expanded here. An alias also gives the list a type name
// without commas: a type like std::map<int, int> written straight into a row would be split into
// two arguments. A row with a new kind of list therefore needs its alias added here first.
struct RemoteSettingConfig {
    using IntList = std::vector<int>;
    using TextList = std::vector<std::string>;
    using Text = std::string;
    using Items = std::vector<ItemData>;
    using Ecpms = std::vector<RegionXEcpm>;
    using Gmos = std::vector<GmoControle>;

    // A row added to the list gives a member, its default and an entry in Fields() together, so
    // none of them can be forgotten. The row's name is also the JSON key, so renaming a member
    // renames the key, and a reply still using the old one no longer fills it. The defaulted
    // comparison below takes in new rows by itself, in list order. Lists are equal when they have
    // the same length and equal elements in the same order; reward items compare by their three
    // numbers, whatever skin or building they have resolved.
    KM_REMOTESETTING_FIELDS(KM_REMOTESETTING_MEMBER)

    bool operator==(const RemoteSettingConfig&) const = default;
    // Expands the same list with a second macro that ignores the type and default and uses the
    // name twice, as text and as member pointer: the VideoCoin row becomes .Add("VideoCoin",
    // &RemoteSettingConfig::VideoCoin). The calls chain onto one table object, which works because
    // the rows have no separators; a comma or semicolon added to the list would break that
    // expression. The table describes the members and holds no values, so one static table serves
    // all records. The element types ItemData, RegionXEcpm and GmoControle have their own
    // Fields(), and a change to their keys belongs there.
    static const engine::FieldTable<RemoteSettingConfig>& Fields();
};
