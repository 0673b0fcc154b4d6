// Mode unlock progress: its saved fields and the first-reach rule.
#include "data/ModeUnlockData.h"

#include "data/DataManager.h"

// Works out both "reached but not yet played" flags from the progress in DataManager's record and
// the played flags. Neither played setter updates them, so call this again after progress or a
// played flag changes. At progress 3 with both modes unplayed, the zombie flag is true and the
// warriors flag false.
void ModeUnlockData::Refersh() {
    const int p = DataManager::Instance().GameData.MultiLevelProgress;
    zombineModeFirstReachButNotPlayed = p >= 2 && !isZombineModeFirstPlayed;
    endLessModeFirstReachButNotPlayed = p >= 4 && !isEndLessModeFirstPlayed;
}

const engine::FieldTable<ModeUnlockData>& ModeUnlockData::Fields() {
    using M = ModeUnlockData;
    // The first-reach flags are in the table as well, so a loaded value stands until the next
    // Refersh().
    static const auto table =
        engine::FieldTable<M>()
            .Add("zombineModeAdTimes", &M::zombineModeAdTimes)
            .Add("isZombineModeFirstPlayed", &M::isZombineModeFirstPlayed)
            .Add("zombineModeWatchButNotPlayed", &M::zombineModeWatchButNotPlayed)
            .Add("zombineModeFirstReachButNotPlayed", &M::zombineModeFirstReachButNotPlayed)
            .Add("endLessModeAdTimes", &M::endLessModeAdTimes)
            .Add("isEndLessModeFirstPlayed", &M::isEndLessModeFirstPlayed)
            .Add("endLessModeWatchButNotPlayed", &M::endLessModeWatchButNotPlayed)
            .Add("endLessModeFirstReachButNotPlayed", &M::endLessModeFirstReachButNotPlayed);
    return table;
}
