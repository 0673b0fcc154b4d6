// A scene's music: placed in a scene with its clip, it asks the sound manager to play it on the music
// track once, on its first frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

#include <string>

class BackgroundMusic : public engine::Component {
public:
    /// The clip's name under assets/audio/ ("music_menu").
    std::string SoundClip;
    bool Loop = true;
    /// Set once playing has been asked for.
    bool isPlay = false;

    /// Plays on the first frame.
    void Start() override;
    /// Unless already asked: the clip on the music track at volume 0.5, looping as Loop says.
    void Play();
    /// Clears isPlay only: the music goes on, and a later Play starts the clip again.
    void Stop() { isPlay = false; }

    static const engine::FieldTable<BackgroundMusic>& Fields();
};
