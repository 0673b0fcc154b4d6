// The menu's settings window: the sound switch, the list of the game's ten languages, and two buttons
// that open the game's community pages. Choosing a language stores it, applies it at once and sends
// "ChangeLanguage". Hiding runs CloseCall (the start-up popup queue hands over through it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/view/ui/Text.h"
#include "framework/BackgroundMusic.h"

#include <array>
#include <functional>
#include <string_view>
#include <utility>

class SettingPopup : public engine::Component {
public:
    /// The language list in order: code and the name it shows.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kLanguages{{
        {"zh", "简体中文"},
        {"en", "English"},
        {"ko", "한국어"},
        {"ja", "日本語"},
        {"pt", "Português"},
        {"es", "español"},
        {"de", "Deutsch"},
        {"fr", "Français"},
        {"zh-TW", "繁體中文"},
        {"ru", "Русский"},
    }};
    static constexpr std::string_view kFacebookLinkKey = "FacebookPageUrl";
    static constexpr std::string_view kCommunityLinkKey = "CommunityInviteUrl";

    std::function<void()> CloseCall;
    engine::Ref<engine::GameObject> AudioBtnOn, AudioBtnOff;
    engine::Ref<BackgroundMusic> BgMusic;
    bool musicInit = false;
    engine::Ref<engine::Text> SelectLanguage;
    engine::Ref<engine::GameObject> LanguageList; // child i chooses language i

    /// Shows the current language's name and wires the language buttons.
    void Awake() override;
    /// Each showing: the switch shows the saved sound state.
    void OnEnable() override;

    void AudioOn();
    void AudioOff();
    void ShowLanguageList();
    /// Stores language `index` as the player's choice, applies it and sends "ChangeLanguage".
    void ChooseLanguage(int index);
    /// Hides the window, then runs CloseCall.
    void Hide();
    void OnDiscordButtonClick();
    void OnFacebookButtonClick();

    /// The name the list shows for a language code; the code itself for one outside the list.
    static std::string NameOf(std::string_view code);

    static const engine::FieldTable<SettingPopup>& Fields();

private:
    void ShowSwitch(bool on);
};
