// The boot screen, the one screen component of the first scene ("Boot"). When it starts it runs the
// start-up sequence as one task: the game data, the language, the loader, the remote settings and what
// follows from them, the app-lifecycle events, a save, the indexes, and the menu scene. Meanwhile its
// progress bar fills each fixed step; when it is full and the menu has not been asked for yet, the bar
// loads the menu itself, so a slow settings fetch cannot hold the player here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/view/ui/Image.h"

#include <memory>

class DataManager;

class StartScreen : public engine::Component {
public:
    /// The bar's object (set in the scene); its filled image is the bar.
    engine::Ref<engine::GameObject> LoadingProgressBar;
    /// The bar's growth per fixed step: 250 steps from 0.3 to full.
    float progressStep = 0.0028f;

    /// 1 until either path starts loading "Menu", then 3. Shared with the start-up task, which
    /// outlives this screen.
    int loadgame() const { return state_->loadgame; }

    StartScreen() = default;
    /// A copy has a start-up of its own.
    StartScreen(const StartScreen& o)
        : engine::Component(o), LoadingProgressBar(o.LoadingProgressBar), progressStep(o.progressStep) {}

    void Start() override;
    void FixedUpdate() override;

    /// Makes the record's RetentionLoged at least as long as the remote retention list, keeping its
    /// entries at the front and adding zeros.
    static void RetentionLogedInit(DataManager& dm);
    /// The ad A/B group: drawn once, after the first successful fetch, from AdCacheControl; after a
    /// successful fetch the record takes the group's ad unit ids and cache flag.
    static void OnAliyunADAB();
    /// Mutes both sound tracks when the saved sound switch is off (0), unmutes them otherwise.
    static void ApplyAudioOn(int audioOn);
    /// Makes Tools::GetLanguage() the current language.
    static void Translate();

    static const engine::FieldTable<StartScreen>& Fields();

private:
    struct BootState {
        int loadgame = 1;
    };
    static engine::Task<void> BootSequence(std::shared_ptr<BootState> state, engine::Ref<StartScreen> screen);
    /// The bar's path to the menu.
    void LoaderGame();

    std::shared_ptr<BootState> state_ = std::make_shared<BootState>();
    engine::Ref<engine::Image> _progressBarImage;
};
