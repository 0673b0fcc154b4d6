// The loading window's progress bar.
#include "framework/LoadingPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

// Binds the progress bar through the node table when the window wakes, then writes each progress
// value to it; until that binding Bar is empty and SetProgress does nothing.
KM_REGISTER_COMPONENT_BASE(LoadingPanel, BaseWindow);
KM_REGISTER_NODEPATHS(LoadingPanel);

const NodeTable<LoadingPanel>& LoadingPanel::NodePaths() {
    static const auto t = NodeTable<LoadingPanel>().Add("Bar", &LoadingPanel::Bar);
    return t;
}

void LoadingPanel::Awake() {
    NodePath::LinkNode(this);
    engine::LogInfo("LoadingPanel", "LoadingPanel 初始化");
}

void LoadingPanel::SetProgress(float prg) {
    if (engine::Image* bar = Bar.get()) bar->SetFillAmount(prg);
}
