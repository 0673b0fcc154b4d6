// Where the frames' time goes, for a player or maintainer looking at a slow frame: when on, the loop
// times each frame's update (everything before drawing), its draw-list build and its present, and
// Summary() gives the count and the median, 99th percentile and maximum of each. Off by default: then
// nothing is timed or kept.
#pragma once

#include <string>

namespace engine::FrameStats {

enum class Phase { Update, DrawList, Present };

void Enable(bool on);
bool Enabled();
/// Adds `ms` to the current frame's `phase` (a phase may run more than once in a frame).
void Add(Phase phase, double ms);
/// Closes the current frame: its three times join the run's.
void EndFrame();
/// "N frames; update median .. ms, p99 .. ms, max .. ms; draw list ...; present ..."
std::string Summary();
/// Forgets every frame kept (the on/off state stays).
void Clear();

} // namespace engine::FrameStats
