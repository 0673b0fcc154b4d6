// The 33 configuration sheets, in the order the game loads them.
#pragma once

#include "data/tables/AIHard.h"
#include "data/tables/AdTicket.h"
#include "data/tables/BaseBuild.h"
#include "data/tables/BotName.h"
#include "data/tables/Chapter.h"
#include "data/tables/Check.h"
#include "data/tables/DiamondShop.h"
#include "data/tables/Function.h"
#include "data/tables/GuideHunter.h"
#include "data/tables/Hunter.h"
#include "data/tables/LevelHunterAtk.h"
#include "data/tables/LevelHunterBornTime.h"
#include "data/tables/LevelHunterHp.h"
#include "data/tables/LevelHunterTimes.h"
#include "data/tables/Levels.h"
#include "data/tables/LuckyWheel.h"
#include "data/tables/MainLineTasks.h"
#include "data/tables/MainTaskTotalReward.h"
#include "data/tables/Monster.h"
#include "data/tables/NineBox.h"
#include "data/tables/PlayerHunter.h"
#include "data/tables/Recharge.h"
#include "data/tables/RedDot.h"
#include "data/tables/RoleSkill.h"
#include "data/tables/Shop.h"
#include "data/tables/SingleLevel.h"
#include "data/tables/SkillBuild.h"
#include "data/tables/SkillBuildChoose.h"
#include "data/tables/Skin.h"
#include "data/tables/SmallHunterData.h"
#include "data/tables/Talent.h"
#include "data/tables/Task.h"
#include "data/tables/WarriorsHunter.h"

// Carries a list of row types with no data of its own, so code that handles sheets can be written
// once and run for each type at compile time. ForEach unfolds the list with a comma fold, which
// runs strictly left to right, so the order in AllTableRows below, not the alphabetical includes,
// sets the sequence. The same callable object serves each call, so state it gathers carries from
// one sheet to the next.
template <class... Rows> struct RowTypes {
    static constexpr size_t Count = sizeof...(Rows);
    /// Calls f.template operator()<Row>() for every row type, in order.
    template <class F> static void ForEach(F&& f) { (f.template operator()<Rows>(), ...); }
};

/// Every sheet, in load order: the building, skill and hunter sheets first, then the stages, rewards and
/// progression sheets.
using AllTableRows = RowTypes<BaseBuild, SkillBuild, RoleSkill, Hunter, SmallHunterData, Task, SingleLevel,
                              Shop, Skin, BotName, NineBox, PlayerHunter, WarriorsHunter, Check, GuideHunter,
                              Monster, Levels, LuckyWheel, AdTicket, Talent, Recharge, Function, RedDot,
                              LevelHunterBornTime, LevelHunterTimes, LevelHunterHp, LevelHunterAtk, Chapter,
                              AIHard, SkillBuildChoose, MainLineTasks, MainTaskTotalReward, DiamondShop>;
// Stops the build when a sheet is added to or dropped from the list without changing this number.
// It checks the count only: a row type listed twice in place of another still gives 33.
static_assert(AllTableRows::Count == 33);
