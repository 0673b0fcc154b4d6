// The phone screen the game's screen formulas were written for: 1080 pixels wide, held upright. Where a
// window's own pixels would put a layout off its screen (a desktop window is 720 px high, a phone 2340),
// a formula reads the height of the phone that has the upright area's shape instead. The result is the
// phone's own at phone sizes and follows the shape, never the pixel count, at every other size; it is in
// canvas units wherever the canvas is scaled to the 1080-wide reference, as all of ours are.
#pragma once

namespace PhoneScreen {

/// The width of the phone the formulas were written for, in pixels.
constexpr float kWidth = 1080;

/// The height in pixels of a 1080-px-wide phone shaped like the upright area (engine::Screen):
/// 1920 at 9:16, 2340 at 9:19.5. Use it in place of the screen height in a formula's pixel arithmetic.
float Height();

/// Bumped whenever Height() may have changed (the window was resized): a corrector compares it with
/// the value it last applied at, undoes its last correction and applies the new one.
unsigned Version();

} // namespace PhoneScreen
