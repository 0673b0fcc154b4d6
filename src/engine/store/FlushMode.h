// How hard the store pushes the player's data to the disk. By default a save is written and flushed on
// the save writer's thread, and the preference store commits to its write-ahead log without waiting for
// the disk: a crash of the game loses nothing, a power loss may roll back the last writes. The setting
// "store_full_flush" keeps the older way, where every save and every preference write waits for the
// disk on the caller's thread.
#pragma once

namespace engine {

/// True when "store_full_flush" is on (settings.json, KM_STORE_FULL_FLUSH or an override). The save
/// manager reads it at each save, the preference store when it opens.
bool StoreFullFlush();

} // namespace engine
