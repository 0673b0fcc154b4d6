// The layout dirty flag.
#include "engine/view/ui/LayoutDirty.h"

#include "engine/core/Reset.h"

namespace engine::ui {
namespace {
// Holds one shared flag, set at start so the first TakeLayoutDirty reports work, and a depth
// counter, so nested pass scopes mute marking until the outermost one ends.
bool g_dirty = true;
int g_inPass = 0;
const bool g_reset = RegisterReset([] {
    g_dirty = true;
    g_inPass = 0;
});
} // namespace

void MarkLayoutDirty() {
    if (g_inPass == 0) g_dirty = true;
}
bool LayoutDirty() {
    return g_dirty;
}
bool TakeLayoutDirty() {
    bool d = g_dirty;
    g_dirty = false;
    return d;
}
LayoutPassScope::LayoutPassScope() {
    ++g_inPass;
}
LayoutPassScope::~LayoutPassScope() {
    --g_inPass;
}

} // namespace engine::ui
