// The seasonal task table, and the window cache that hands it to every window.
#include "services/ChristmasTaskManager.h"

#include "framework/BaseWindow.h"

namespace {
const bool g_windowCache = [] {
    BaseWindow::AddWakeCache([](BaseWindow& w) { w.cm = &ChristmasTaskManager::Instance(); });
    return true;
}();
} // namespace
