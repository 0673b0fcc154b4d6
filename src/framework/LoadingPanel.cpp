// The loading window's progress bar.
#include "framework/LoadingPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

KM_REGISTER_COMPONENT(LoadingPanel);

void LoadingPanel::Awake() {
    engine::LogInfo("LoadingPanel", "LoadingPanel 初始化");
    engine::Image* bar = nullptr;
    gameObject()->Walk(true, [&](const engine::GameObject* g) {
        if (g != gameObject() && g->name() == "Bar") bar = g->GetComponent<engine::Image>();
        return bar == nullptr;
    });
    Bar = bar;
    if (!bar)
        engine::LogError("LoadingPanel", engine::Str("\"", name(), "\" has no child \"Bar\" with an image"));
}

void LoadingPanel::SetProgress(float prg) {
    if (engine::Image* bar = Bar.get()) bar->SetFillAmount(prg);
}
