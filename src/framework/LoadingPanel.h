// The loading window, made from the window template "LoadingPanel": its root carries this component,
// whose `Bar` (a filled image) is bound from the child named "Bar" when the window wakes. Scene
// changes hand it the load's progress (GameLoader::ShowLoading); the boot screen fills its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/view/ui/Image.h"

class LoadingPanel : public engine::Component {
public:
    /// The progress bar; its fill amount is the progress.
    engine::Ref<engine::Image> Bar;

    /// Binds Bar from the first object named "Bar" below this one (an error line when there is none).
    void Awake() override;
    /// Sets Bar's fill amount to `prg` (0 to 1); nothing without a bar.
    void SetProgress(float prg);
};
