// The rule constants the designers fixed in code rather than in the tables: timers, rewards, costs, wave
// times, difficulty draws and damage-over-time rates. Seconds are match seconds. A few have a remote
// counterpart that the rules read instead; those are marked "not read".
#pragma once

#include "data/ItemData.h"

#include <array>
#include <vector>

struct Data {
    static constexpr float RepairDoorTime = 15; // door repair length; the repair effect repeats 15 times
    static constexpr float RepairDoorHealPercent = 0.2f; // share of the door's health healed per repair step
    static constexpr float RepairCD = 60;
    static constexpr float GuardCD = 20;
    static constexpr float WaitForStartTime = 30;           // until the hunters come out
    static constexpr float HunterModeWaitForStartTime = 15; // the same in zombie mode
    static constexpr int BedStartGold = 20; // on each lying down in a bed, on top of the skin's own
    static constexpr int BedStartPower = 0;
    static constexpr int GetCoinsWin = 30;  // multi-level stage won
    static constexpr int GetCoinsLose = 10; // multi-level stage lost
    static constexpr float GetCoinsPerSingleLevel =
        10; // per wave reached on a single-player loss, rounded up
    static constexpr int SingleModeFirstWinGetCoins = 5000;
    static constexpr int SingleModeWinGetCoins = 500;
    static constexpr int EnemyLevelMax = 7; // not read
    static constexpr int GiftGold = 200;    // in-match gift offer and the floating box's gold
    static constexpr int GiftPower = 100;
    static constexpr int VideoCoin = 50;            // not read
    static constexpr int VideoCoinCountMax = 5;     // not read
    static constexpr int FloatBoxShowWaitTime = 60; // before the floating gift box first shows
    static constexpr int FloatBoxShowCdTime = 180;  // between its later appearances
    static constexpr int FloatBoxShowTime = 20;     // how long it stays unclaimed
    static constexpr int NineBoxFreeTimes = 3;      // not read
    static constexpr std::array<int, 3> UnlockSkillGoldCost{3000, 10000, 24000}; // zombie-mode hunter skills
    static constexpr float WarriorsModeTurnTime = 15;
    static constexpr float HunterCellHealthHeal = 0.2f; // share of maximum health per hunter-cell tick
    static constexpr std::array<float, 3> WarriorsSkillCD{900, 600, 600}; // not read (the record's is)
    static constexpr float WarriorsSkillDoubleTime = 600;
    static constexpr int LuckyWheelFreeTimes = 1;    // given by the daily reset
    static constexpr int LuckyWheelVideoTimes = 100; // given by the daily reset
    static constexpr int WarriorsModeLoseGetCoins = 50;
    static constexpr int WarriorsModeFirstWinGetCoins = 3000;
    static constexpr int WarriorsModeWinGetCoins = 300;
    static constexpr int ZombieModeLevelGetCoins = 1; // per hunter level on a zombie-mode loss
    static constexpr int ZombieModeTimeGetCoins = 1;  // per whole minute played on a zombie-mode loss
    static constexpr int ZombieModeFirstWinGetCoins = 10000;
    static constexpr int ZombieModeWinGetCoins = 1000;
    static constexpr int DoorRebornMaxCount = 3;   // not read
    static constexpr int DoorRebornCoinCost = 100; // charged for a door revival
    /// The no-ads offer's extras: 3600 coins and 0 video vouchers.
    static inline const std::vector<ItemData> NoAdsItems{{1, 0, 3600}, {4, 0, 0}};
    /// The daily special offer: 1800 coins and 3 video vouchers.
    static inline const std::vector<ItemData> DailySpecialsItems{{1, 0, 1800}, {4, 0, 3}};
    static constexpr float FloatGiftMultiScale = 1.8f; // floating gift multiplier, multi-level match
    static constexpr float FloatGiftSingleScale = 2;
    static constexpr float FloatGiftWarriorsScale = 2; // other modes use 1
    /// Match-clock seconds at which the multi-level controller adds hunters; each also names the
    /// "num<value>" column of the stage's born-time row.
    static constexpr std::array<int, 18> AddHunterTime{0,   30,  90,  120, 150, 210, 220, 270, 320,
                                                       330, 390, 420, 450, 470, 510, 570, 620, 630};
    /// Difficulty draws, one entry each: 0 five times in ten, 1 three times, 2 twice.
    static constexpr std::array<int, 10> AddHunterHard{0, 0, 1, 1, 2, 1, 2, 0, 0, 0};
    static constexpr std::array<int, 10> AddAIHard{0, 0, 1, 1, 2, 1, 2, 0, 0, 0};
    /// Skill buildings the rivals draw their extra buildings from.
    static constexpr std::array<int, 5> ExBuildList{6005, 6008, 6001, 6003, 6004};
    static constexpr int VideoDoorMax = 3; // door upgrades by video per match
    static constexpr int VideoBedMax = 3;  // bed upgrades by video per match
    // Shares of maximum health lost per second under the ice and flame effects.
    static constexpr float IceTowerHunterPerSecoundPercentage = 0.005f;
    static constexpr float IceTowerSmallHunterPerSecoundPercentage = 0.015f;
    static constexpr float FlameTowerHunterPerSecoundPercentage = 0.025f;
    static constexpr float FlameTowerSmallHunterPerSecoundPercentage = 0.25f;
};
