// Leaving a match for the menu.
#include "match/screens/MatchExit.h"

#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "framework/LevelManager.h"
#include "match/screens/GameUI.h"

#include <string>

namespace MatchExit {

// Puts the time scale back to 1 before the awaited load, raises the talent flag only when it is
// still 0, and reports a match clock of 0 when no GameUI exists.
engine::Task<void> ToMenu() {
    engine::Time::SetTimeScale(1);
    DataManager& dm = DataManager::Instance();
    if (dm.ShowUnlockTalent() == 0) dm.SetShowUnlockTalent(1);
    const GameUI* ui = GameUI::Instance();
    dm.LogEventEnWithLevel("Round_Time", std::to_string(ui ? ui->curTime() : 0));
    co_await LevelManager::Instance()->GotoLevelCo("Menu");
}

} // namespace MatchExit
