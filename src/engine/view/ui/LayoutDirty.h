// One flag for "some UI size, anchor, text or child list changed since the last layout pass"; the
// layout pass clears it and does not raise it for the changes it makes itself.
#pragma once

namespace engine::ui {

void MarkLayoutDirty();
bool LayoutDirty();
/// Clears the flag; returns whether it was set.
bool TakeLayoutDirty();
/// While a layout pass runs, changes do not mark the layout dirty.
class LayoutPassScope {
public:
    LayoutPassScope();
    ~LayoutPassScope();
    LayoutPassScope(const LayoutPassScope&) = delete;
    LayoutPassScope& operator=(const LayoutPassScope&) = delete;
};

} // namespace engine::ui
