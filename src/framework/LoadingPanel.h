// The loading window, made from the window template "LoadingPanel": its root carries this window, whose
// `Bar` (a filled image) is bound from the child named "Bar" when the window wakes. Scene changes hand it
// the load's progress (GameLoader::ShowLoading); the boot screen fills its own.
#pragma once

#include "engine/core/Object.h"
#include "engine/view/ui/Image.h"
#include "framework/BaseWindow.h"
#include "framework/NodePath.h"

class LoadingPanel : public BaseWindow {
public:
    /// The progress bar; its fill amount is the progress.
    engine::Ref<engine::Image> Bar;

    static const NodeTable<LoadingPanel>& NodePaths();

    /// Binds Bar only (the loading window caches no services); a template without a "Bar" ends the
    /// wake with the binding's error line. Then logs that the panel is ready.
    void Awake() override;
    /// Sets Bar's fill amount to `prg` (0 to 1); nothing without a bar.
    void SetProgress(float prg);
};
