// Unlock progress of zombie mode and warriors mode, kept inside the saved record.
#pragma once

#include "engine/core/FieldTable.h"

class ModeUnlockData {
public:
    int zombineModeAdTimes = 0;                // videos watched toward unlocking zombie mode
    bool zombineModeWatchButNotPlayed = false; // cleared at the end of a zombie-mode match
    int endLessModeAdTimes = 0;                // videos watched toward unlocking warriors mode
    bool endLessModeWatchButNotPlayed = false; // cleared at the end of a warriors-mode match

    bool ZombineModeFirstReachButNotPlayed() const { return zombineModeFirstReachButNotPlayed; }
    bool EndLessModeFirstReachButNotPlayed() const { return endLessModeFirstReachButNotPlayed; }

    /// Once a mode has been played it stays played: setting false afterwards changes nothing.
    bool IsZombineModeFirstPlayed() const { return isZombineModeFirstPlayed; }
    void SetIsZombineModeFirstPlayed(bool v) { isZombineModeFirstPlayed = isZombineModeFirstPlayed || v; }
    bool IsEndLessModeFirstPlayed() const { return isEndLessModeFirstPlayed; }
    void SetIsEndLessModeFirstPlayed(bool v) { isEndLessModeFirstPlayed = isEndLessModeFirstPlayed || v; }

    /// Recomputes the first-reach flags from the player's multi-level progress p: zombie mode is newly
    /// reached from p 2 while unplayed, warriors mode from p 4.
    void Refersh();

    bool operator==(const ModeUnlockData&) const = default;
    static const engine::FieldTable<ModeUnlockData>& Fields();

private:
    bool isZombineModeFirstPlayed = false;
    bool zombineModeFirstReachButNotPlayed = false;
    bool isEndLessModeFirstPlayed = false;
    bool endLessModeFirstReachButNotPlayed = false;
};
