// Scripted sessions (--script FILE): input fed to the game frame by frame and checks on what it
// shows, so a session can be played and verified without a person. One command a line; blank lines
// and text after '#' are ignored; arguments with spaces go in double quotes.
//
//   wait N                     let N frames pass
//   waitsec S                  let S seconds of game time pass
//   tap PATH                   press and release on the centre of the object at PATH ("Canvas/Menu/Play";
//                              a UI object through its canvas, any other through the main camera)
//   tapif PATH                 the same when the object is active (shown); otherwise nothing
//   tapat X Y                  the same at screen pixel (X, Y), counted from the lower-left corner
//   tapworld X Y               the same at world point (X, Y), through the main camera
//   drag PATH DX DY [N]        press on PATH's centre, move by (DX, DY) pixels over N frames (10), release
//   joystick X Y [N]           hold the first active joystick at deflection (X, Y) for N frames (30), release
//   key NAME [N]               hold key NAME ("Space", "LeftArrow", "W") for N frames (1)
//   expect active PATH         fail unless the object at PATH is active (inactive objects are found too)
//   expect inactive PATH       fail unless it exists and is inactive
//   expect text PATH "TEXT"    fail unless the Text or TextMesh at PATH shows exactly TEXT
//   expect log "PART"          fail unless a log line containing PART was written since the start
//   expect record FIELD VALUE  fail unless the player's record holds VALUE in FIELD (as JSON: 120, true)
//   expect layout              fail for each shown button outside the window or over another one
//   window W H                 resize the window (a headless run: its picture) to W x H pixels
//   until "PART" S             wait until a log line contains PART, at most S seconds of game time
//                              (a failure then)
//   screenshot FILE            write the next drawn frame as PNG
//   quit                       stop the script here
//
// A failed check logs an error with its line and the run goes on; the game exits 1 if any failed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

/// The commands of a script; nullopt with `error` ("line 3: ...") when a line is not a command or an
/// argument is not what its command takes (counts of frames are whole numbers from 1, seconds finite
/// and not negative, points finite numbers).
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);

struct ScriptHooks {
    /// Writes the next drawn frame to `path`, then calls done(written).
    std::function<void(const std::string& path, std::function<void(bool)> done)> screenshot;
    /// The player's record field `name` as JSON text, or nullopt when the record has no such field.
    std::function<std::optional<std::string>(const std::string& name)> recordField;
    /// Resizes the window (or the headless picture) to width x height pixels.
    std::function<void(int width, int height)> resize;
};

/// Runs the commands from the next frame on; `finished(failures)` runs after the last one.
void StartScript(std::vector<ScriptCommand> commands, ScriptHooks hooks, std::function<void(int)> finished);

} // namespace app
