// The layout check of scripted sessions ("expect layout"): every button the player can see lies
// inside the window and under no other such button, measured with the window layer's own rectangles.
#pragma once

#include <string>
#include <vector>

namespace app {

/// One line per fault ("Canvas/Menu/Play (...) overlaps Canvas/Menu/Bottom/Shop (...)"); empty when the shown
/// buttons are whole. A button counts as shown when a tap reaches it at one or more of five points
/// of its rectangle (its centre and four inner points); one that a page or popup covers whole is not
/// shown. Its rectangle is clipped to the masks above it, and a button whose rectangle covers the whole
/// upright area (a popup's tap-outside backdrop) is not measured against the others.
std::vector<std::string> LayoutFaults();

} // namespace app
