// The settings window: sound, language, community pages.
#include "menus/SettingPopup.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/motion/SoundManager.h"
#include "engine/store/PrefStore.h"
#include "engine/view/ui/Button.h"
#include "engine/world/i18n/Localization.h"
#include "framework/Tools.h"
#include "menus/OpenLink.h"

// Applies and saves the player's sound and language choices. The sound switch writes the setting
// through DataManager, mutes or unmutes both tracks and swaps the two buttons, while OnEnable
// brings the buttons back in line with the saved value. A language choice goes through a stored
// preference that Tools::GetLanguage reads, so it must be written before the language is applied
// and the change broadcast.
KM_REGISTER_COMPONENT(SettingPopup);
KM_REGISTER_FIELDS(SettingPopup);
KM_REGISTER_METHODS(SettingPopup, KM_METHOD(SettingPopup, AudioOn), KM_METHOD(SettingPopup, AudioOff),
                    KM_METHOD(SettingPopup, ShowLanguageList), KM_METHOD(SettingPopup, Hide),
                    KM_METHOD(SettingPopup, OnDiscordButtonClick),
                    KM_METHOD(SettingPopup, OnFacebookButtonClick));

namespace {
constexpr engine::SoundTrack kTracks[] = {engine::SoundTrack::Music, engine::SoundTrack::Sfx};
}

std::string SettingPopup::NameOf(std::string_view code) {
    // A code that is not in the list is shown as it is, so the label is not left blank.
    for (const auto& [c, name] : kLanguages)
        if (c == code) return std::string(name);
    return std::string(code);
}

void SettingPopup::Awake() {
    if (engine::Text* t = SelectLanguage.get())
        t->SetText(NameOf(engine::Localization::CurrentLanguageCode()));
    engine::GameObject* list = LanguageList.get();
    if (!list) return;
    // Buttons are matched to kLanguages by position, so the children must keep the order of that
    // list. Children beyond the list stay unwired, and one without a Button still uses up its
    // index.
    for (int i = 0; i < list->transform()->childCount() && i < int(kLanguages.size()); ++i)
        if (auto* b = list->transform()->GetChild(i)->gameObject()->GetComponent<engine::Button>()) {
            engine::Ref<SettingPopup> self(this);
            b->onClick().AddListener([self, i] {
                if (SettingPopup* live = self.get()) live->ChooseLanguage(i);
            });
        }
}

void SettingPopup::OnEnable() {
    ShowSwitch(DataManager::Instance().AudioOn() == 1);
}

// Shows one button and hides the other; the sound itself is not touched.
void SettingPopup::ShowSwitch(bool on) {
    if (engine::GameObject* o = AudioBtnOn.get()) o->SetActive(on);
    if (engine::GameObject* o = AudioBtnOff.get()) o->SetActive(!on);
}

void SettingPopup::AudioOn() {
    DataManager& dm = DataManager::Instance();
    dm.SetAudioOn(1);
    ShowSwitch(true);
    engine::SoundManager& sound = engine::SoundManager::Instance();
    for (auto track : kTracks)
        sound.UnmuteTrack(track);
    // The first switch-on also sets the volumes and starts the music. Later ones just unmute,
    // since AudioOff mutes the tracks without stopping them.
    if (!musicInit) {
        for (auto track : kTracks)
            sound.SetTrackVolume(track, 1);
        if (BackgroundMusic* music = BgMusic.get()) music->Play();
        musicInit = true;
    }
    dm.SaveData();
}

void SettingPopup::AudioOff() {
    DataManager& dm = DataManager::Instance();
    dm.SetAudioOn(0);
    ShowSwitch(false);
    for (auto track : kTracks)
        engine::SoundManager::Instance().MuteTrack(track);
    dm.SaveData();
}

void SettingPopup::ShowLanguageList() {
    if (engine::GameObject* list = LanguageList.get()) list->SetActive(!list->activeSelf());
}

void SettingPopup::ChooseLanguage(int index) {
    // Rejects a bad index before anything is closed or stored.
    if (index < 0 || index >= int(kLanguages.size())) return;
    if (engine::GameObject* list = LanguageList.get()) list->SetActive(false);
    const auto& [code, name] = kLanguages[size_t(index)];
    engine::PrefStore::Instance().SetString("CustomLanguage", code); // read back by Tools::GetLanguage
    if (engine::Text* t = SelectLanguage.get()) t->SetText(std::string(name));
    // Relies on the preference written above; asked earlier, GetLanguage would not see the new
    // choice.
    engine::Localization::SetCurrentLanguage(Tools::GetLanguage());
    // Comes last, so listeners that fetch their texts again already get the new language.
    engine::Messenger::Broadcast("ChangeLanguage");
}

void SettingPopup::Hide() {
    gameObject()->SetActive(false);
    // Runs after the window is inactive, and just when a close call has been set.
    if (CloseCall) CloseCall();
}

void SettingPopup::OnDiscordButtonClick() {
    // The result is ignored: without a stored address the press leaves a log line and the window
    // stays open.
    OpenLink::OpenSetting(kCommunityLinkKey);
}

void SettingPopup::OnFacebookButtonClick() {
    OpenLink::OpenSetting(kFacebookLinkKey);
}

const engine::FieldTable<SettingPopup>& SettingPopup::Fields() {
    using S = SettingPopup;
    static const auto table = engine::FieldTable<S>()
                                  .Add("AudioBtnOn", &S::AudioBtnOn)
                                  .Add("AudioBtnOff", &S::AudioBtnOff)
                                  .Add("BgMusic", &S::BgMusic)
                                  .Add("SelectLanguage", &S::SelectLanguage)
                                  .Add("LanguageList", &S::LanguageList);
    return table;
}
