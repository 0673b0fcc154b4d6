// The menu screen: creation, its buttons and pages, the interstitial on returns from a match, the
// community bonus and the highest-stage text.
#include "menus/MainMenuUI.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/world/i18n/Localization.h"
#include "framework/BaseWindow.h"
#include "framework/MsgHandler.h"
#include "framework/Tools.h"
#include "menus/MatchUI.h"
#include "menus/MenuBottomUI.h"
#include "menus/MenuGrants.h"
#include "menus/MultiLevelPopupMono.h"
#include "menus/OpenLink.h"
#include "menus/SettingPopup.h"
#include "menus/SkinPopupNew.h"
#include "menus/SkinTryPopup.h"
#include "services/MainlineTaskTool.h"
#include "shop/DiamondShopPopupMono.h"
#include "shop/DivineGiftPackMono.h"
#include "shop/MenuServices.h"
#include "shop/PaymentPopup.h"

#include <algorithm>
#include <exception>

// Drives the menu screen from creation to teardown and turns taps into pages, windows and service
// calls. Awake publishes the instance, wires the buttons and resets the time scale and game mode
// for the menu. Tab presses end in ShowPage, directly for pages the screen already holds and
// through OpenPage for those loaded on demand. Both rely on shownTab_, which changes only when a
// page really opens, so the bottom bar can be put back after a failed press. Listeners and tasks
// hold engine::Ref handles and check them before use, because a load or a message can arrive after
// the screen is gone.
KM_REGISTER_COMPONENT(MainMenuUI);
KM_REGISTER_FIELDS(MainMenuUI);
// These names are what the start-up queue's kind 1 entries and the mode list use to reach a
// method, so renaming one here also means changing the strings that name it. OnChapterMapClick is
// registered beside its definition in MainMenuUIEntry.cpp.
KM_REGISTER_METHODS(MainMenuUI, KM_METHOD(MainMenuUI, OnMultiLevelPopupClick),
                    KM_METHOD(MainMenuUI, OnSurvivalModeClick), KM_METHOD(MainMenuUI, OnWarriorsModeClick),
                    KM_METHOD(MainMenuUI, OnZombieModeClick), KM_METHOD(MainMenuUI, OnSignInClick),
                    KM_METHOD(MainMenuUI, OnMainlineTasksClick), KM_METHOD(MainMenuUI, ShowUnlockPopup),
                    KM_METHOD(MainMenuUI, OpenGoFeedbackPopup),
                    KM_METHOD(MainMenuUI, OpenRemindToUpdatePopup), KM_METHOD(MainMenuUI, OnSetupClick),
                    KM_METHOD(MainMenuUI, OnViewClose), KM_METHOD(MainMenuUI, NextPopup),
                    KM_METHOD(MainMenuUI, OnSettingClick));

namespace {
constexpr std::string_view kTag = "MainMenuUI";
constexpr int kModeOut = 0, kModeMulti = 2;
engine::Ref<MainMenuUI> g_instance;

// The match is exact, including letter case. An empty list blocks no country, so the feature it
// guards then depends on its other conditions alone.
bool Listed(const std::vector<std::string>& countries, const std::string& code) {
    return std::find(countries.begin(), countries.end(), code) != countries.end();
}

// A button left unset is skipped, so a layout without it still works. With `replace` true, earlier
// listeners are dropped and a tap runs `action` alone; with false, `action` joins the listeners
// already there, which the bottom tabs need because their own press also moves the bar.
void Wire(const engine::Ref<engine::Button>& button, std::function<void()> action, bool replace = true) {
    engine::Button* b = button.get();
    if (!b) return;
    if (replace) b->onClick().RemoveAllListeners();
    b->onClick().AddListener(std::move(action));
}
} // namespace

MainMenuUI* MainMenuUI::Instance() {
    return g_instance.get();
}

void MainMenuUI::Awake() {
    DataManager& dm = DataManager::Instance();
    MenuServices::HideBanner();
    g_instance = engine::Ref<MainMenuUI>(this);
    WireButtons();
    engine::Ref<MainMenuUI> self(this);
    engine::Messenger::AddListener(
        "ShowCheckPopup",
        [self] {
            if (!self) return;
            self->OnMenuClick();
            self->OnSignInClick();
        },
        gameObject());
    // OnTalentClick loads the page but does not move the bar, since OpenPage does that for the
    // shop tab alone, so the bar is moved here. Should the page fail to load, KeepBarOnShownTab
    // returns the bar to the tab that is still showing.
    engine::Messenger::AddListener(
        "ShowTalentPopup",
        [self] {
            if (!self) return;
            self->OnTalentClick();
            if (MenuBottomUI* bar = self->bottomUI.get())
                bar->BottomBtnChange(MenuBottomUI::GameModes::Talent);
        },
        gameObject());
    HaveGetTaskReward();

    // Every return to the menu after the first match of a launch asks for an interstitial.
    const std::string country = MenuServices::getCountryCode();
    // An empty CloseMenuInsertADCountry lets the request through everywhere; a listed country code
    // suppresses it, as does any NoAds value other than 0.
    if (dm.isGameStart && dm.NoAds() == 0 && !Listed(dm.RemoteConfig.CloseMenuInsertADCountry, country))
        MenuServices::ShowInterstitialAd();
    engine::Time::SetTimeScale(1);
    dm.SetGameMode(kModeOut);
    ++dm.MainMenuCount;
    // The adjoy entry is switched through its parent object, so whatever surrounds the button goes
    // with it, while the wise chain entry below switches the button itself. Both need a non-zero
    // open flag and a country outside their close list: a flag of 1 with the player's country
    // listed still hides the entry.
    if (engine::Button* adjoy = adjoyBtn.get())
        if (engine::Transform* parent = adjoy->transform()->parent())
            parent->gameObject()->SetActive(dm.RemoteConfig.IsAdjoyOpen != 0 &&
                                            !Listed(dm.RemoteConfig.AdjoyCloseControlCountry, country));
    if (engine::Button* wise = wiseChainBtn.get())
        wise->gameObject()->SetActive(dm.RemoteConfig.IsWiseChainOpen != 0 &&
                                      !Listed(dm.RemoteConfig.WiseChainCloseControlCountry, country));
}

// Reopens the level list when the screen is enabled again while the mode is still 2. Awake sets
// the mode to 0, so a newly created screen does not take this branch.
void MainMenuUI::OnEnable() {
    if (DataManager::Instance().GameMode() == kModeMulti)
        if (MainMenuUI* menu = Instance()) menu->OnMultiLevelPopupClick();
    engine::Time::SetTimeScale(1);
}

void MainMenuUI::Start() {
    ShowStartPopup();
}

// The text is rebuilt every frame, so a change of language or of progress shows without any
// notification.
void MainMenuUI::Update() {
    if (engine::Text* t = HighestLevel.get())
        t->SetText(engine::Localization::GetTranslation("The highest level") +
                   std::to_string(DataManager::Instance().MultiLevelProgress()));
}

// Pays the community bonus on the way back from the invite link. Tapping the button sets
// nowClickLink to "Discord", losing focus then sets isDiscordOut, and regaining focus with
// discordClickBonus at 0 grants 200 coins and writes 1. The next return finds 1 and grants
// nothing. The flag is written before SaveData so that it goes into that save.
void MainMenuUI::OnApplicationFocus(bool focused) {
    DataManager& dm = DataManager::Instance();
    if (!focused) {
        isDiscordOut = nowClickLink == "Discord";
    } else if (isDiscordOut && dm.GameData.discordClickBonus == 0) {
        MenuGrants::GrantCoins(kCommunityBonus, MenuGrants::kGainCommunity, false);
        dm.GameData.discordClickBonus = 1;
        dm.SaveData();
    }
    // This check runs on both losing and regaining focus, so the bubble is also hidden for a
    // player whose bonus was claimed in an earlier session.
    if (dm.GameData.discordClickBonus == 1)
        if (engine::Button* discord = discordButton.get())
            if (engine::Transform* bubble = discord->transform()->Find("Bubble"))
                bubble->gameObject()->SetActive(false);
}

void MainMenuUI::OnDestroy() {
    // Cleared only when it still points here: if a newer menu has already registered itself in
    // Awake, the late destruction of the old one must not wipe that entry.
    if (g_instance.get() == this) g_instance = {};
}

void MainMenuUI::WireButtons() {
    engine::Ref<MainMenuUI> self(this);
    // Wraps a member function as a listener that looks the screen up again at each tap and does
    // nothing once it is gone. `pay` below does the same and also fixes the position that is
    // handed to PaymentPopup::Show.
    auto call = [self](void (MainMenuUI::*op)()) {
        return [self, op] {
            if (MainMenuUI* m = self.get()) (m->*op)();
        };
    };
    auto pay = [self](int pos) {
        return [self, pos] {
            if (MainMenuUI* m = self.get()) m->OnPaymentClick(pos);
        };
    };
    Wire(addCoinButton, pay(7));
    Wire(addCashButton, pay(9));
    Wire(settingBtn, call(&MainMenuUI::OnSettingClick));
    Wire(wheelBtn, call(&MainMenuUI::OnWheelClick));
    Wire(noAdsBtn, call(&MainMenuUI::OnNoAdsClick));
    Wire(adjoyBtn, call(&MainMenuUI::OnAdjoyBtnClicked));
    Wire(discordButton, call(&MainMenuUI::OnDiscordButtonClick));
    Wire(checkBtn, call(&MainMenuUI::OnSignInClick));
    Wire(dailySpecialsBtn, pay(2));
    Wire(mainlineTasksBtn, call(&MainMenuUI::OnMainlineTasksClick));
    Wire(wiseChainBtn, call(&MainMenuUI::OnWiseChainClick));
    Wire(bottomBtn1, pay(0), false);
    Wire(bottomBtn2, call(&MainMenuUI::OnSkinClick), false);
    Wire(bottomBtn3, call(&MainMenuUI::OnMenuClick), false);
    Wire(bottomBtn4, call(&MainMenuUI::OnDiamondShopClick), false);
    Wire(bottomBtn5, call(&MainMenuUI::OnTalentClick), false);
}

void MainMenuUI::HidePages() {
    Tools::HideAllChild(mainUI.get(), false);
}

void MainMenuUI::HaveGetTaskReward() {
    if (engine::GameObject* dot = mainTaskBtnTip.get())
        dot->SetActive(MainlineTaskTool::Instance().HaveDoneTask());
}

// A null page changes neither the visible page nor shownTab_; only the bar is corrected. When a
// page exists, hiding comes before activation because HidePages switches off the children of
// mainUI, and the new page may be one of them.
void MainMenuUI::ShowPage(engine::GameObject* page, std::string_view name, int tab) {
    if (!page) {
        engine::LogWarn(kTag, "page " + std::string(name) + " is not in this build; the page shown stays");
        KeepBarOnShownTab();
        return;
    }
    HidePages();
    page->SetActive(true);
    shownTab_ = tab;
}

void MainMenuUI::KeepBarOnShownTab() {
    // A tab's own press moves the bar after this screen's listener has run: put it back a frame later.
    engine::Ref<MainMenuUI> self(this);
    // The screen is passed as a parameter, not captured, because a coroutine keeps its parameters
    // in its own frame, whereas captures would die with this temporary lambda at the first
    // suspension. After the frame both screen and bar are looked up again, and a bar already on
    // the right tab is left alone.
    [](engine::Ref<MainMenuUI> menu) -> engine::Task<void> {
        co_await engine::DelayFrame(1);
        MainMenuUI* m = menu.get();
        MenuBottomUI* bar = m ? m->bottomUI.get() : nullptr;
        if (bar && int(bar->select) != m->shownTab_)
            bar->BottomBtnChange(MenuBottomUI::GameModes(m->shownTab_));
    }(self)
                                            .Named("MainMenuUI.KeepBarOnShownTab")
                                            .Forget();
}

// Loads first and switches pages afterwards, so the old page stays visible during the wait and
// remains if the load fails. `show` runs last, on a window that is already active, and is not
// called when there is no window.
engine::Task<void> MainMenuUI::OpenPage(std::string path, int tab,
                                        std::function<void(engine::GameObject*)> show) {
    engine::Ref<MainMenuUI> self(this);
    engine::GameObject* window = nullptr;
    // Tells a failed load, which throws, from a null result without an exception. Only the failure
    // puts the bar back; on a null result the first tap's load may still be about to show its
    // page.
    bool missing = false;
    try {
        window = co_await Tools::GetUIObject(path, mainUI.get());
    } catch (const std::exception& e) {
        engine::LogWarn(kTag, "page " + path + " is not in this build: " + e.what());
        missing = true;
    }
    MainMenuUI* menu = self.get();
    if (!menu) co_return;
    if (!window) {
        // No window at all, or a second tap while the first one's load is still under way.
        if (missing) menu->KeepBarOnShownTab();
        co_return;
    }
    menu->ShowPage(window, path, tab);
    // The shop can be opened from buttons outside the bar, such as addCoinButton, so no tab press
    // has moved the bar to it.
    if (tab == int(MenuBottomUI::GameModes::Shop))
        if (MenuBottomUI* bar = menu->bottomUI.get()) bar->BottomBtnChange(MenuBottomUI::GameModes::Shop);
    show(window);
}

void MainMenuUI::OnPaymentClick(int pos) {
    OpenPage("Payment/PaymentPopup", int(MenuBottomUI::GameModes::Shop),
             [pos](engine::GameObject* window) {
                 if (auto* shop = window->GetComponent<PaymentPopup>())
                     shop->Show(pos).Named("PaymentPopup.Show").Forget();
             })
        .Named("MainMenuUI.OnPaymentClick")
        .Forget();
}

// ShowPage deals with a missing page itself, so the component lookup only has to tolerate null.
// The page is active before its own Show runs.
void MainMenuUI::OnSkinClick() {
    engine::GameObject* page = skinPopupNew.get();
    ShowPage(page, "skinPopupNew", int(MenuBottomUI::GameModes::Skin));
    if (auto* skins = page ? page->GetComponent<SkinPopupNew>() : nullptr) skins->Show();
}

void MainMenuUI::OnMenuClick() {
    ShowPage(menuUI.get(), "menuUI", int(MenuBottomUI::GameModes::Menu));
}

void MainMenuUI::OnDiamondShopClick() {
    engine::GameObject* page = DiamondShopPopup.get();
    ShowPage(page, "DiamondShopPopup", int(MenuBottomUI::GameModes::DiamondShop));
    if (auto* store = page ? page->GetComponent<DiamondShopPopupMono>() : nullptr)
        store->Show().Named("DiamondShopPopupMono.Show").Forget();
}

// The broadcast does not wait for the page: OpenPage is started and left to finish by itself, so
// listeners may run before the window exists.
void MainMenuUI::OnTalentClick() {
    OpenPage("TalentPopup", int(MenuBottomUI::GameModes::Talent),
             [](engine::GameObject* window) {
                 if (auto* base = window->GetComponent<BaseWindow>()) base->Show();
             })
        .Named("MainMenuUI.OnTalentClick")
        .Forget();
    engine::Messenger::Broadcast("MatchRedDot");
}

void MainMenuUI::OnWheelClick() {
    // The wheel is opened under the screen's own object rather than under mainUI, whose children
    // HidePages switches off on a tab change.
    OpenWindow("LuckyWheelPopup", gameObject(), true).Named("MainMenuUI.OnWheelClick").Forget();
}

void MainMenuUI::OnSignInClick() {
    // When the window is not in the scene, nothing would ever close and call NextPopup, so it is
    // called here to keep the start-up queue moving.
    if (!ShowHandingOver(dailyLoginPopup)) NextPopup();
}

void MainMenuUI::OnMainlineTasksClick() {
    // The result is kept so that the click is logged before the next popup is started.
    const bool shown = ShowHandingOver(mainLinePopup);
    MenuServices::LogEventEn("ChallengeTasksClick", "");
    if (!shown) NextPopup();
}

void MainMenuUI::OnSettingClick() {
    if (SettingPopup* settings = settingPopup.get()) settings->gameObject()->SetActive(true);
}

void MainMenuUI::OnAdjoyBtnClicked() {
    engine::LogInfo(kTag, "OnAdjoyBtnClicked");
    MenuServices::LogEventEn("Game_adjoe", "");
    MenuServices::CallAdjoyTask();
}

void MainMenuUI::OnWiseChainClick() {
    engine::LogInfo(kTag, "OnWiseChainClick");
    MenuServices::LogEventEn("Game_wiseChain", "");
    MenuServices::CallWiseChain();
}

void MainMenuUI::OnDiscordButtonClick() {
    engine::LogInfo(kTag, "OnDiscordButtonClick");
    // Must be set before the link opens, because OnApplicationFocus reads it when the app loses
    // focus.
    nowClickLink = "Discord";
    MenuServices::LogEventEn("Game_discord", "");
    OpenLink::OpenSetting(kCommunityLinkKey);
}

void MainMenuUI::OnNoAdsClick() {
    DataManager& dm = DataManager::Instance();
    // Stops a repeated tap from saving, showing the tip and logging again.
    if (dm.NoAds() == 1) return;
    dm.SetNoAds(1);
    dm.SaveData();
    MenuServices::ShowTip(engine::Localization::GetTranslation("TipNoAds"));
    // The event is sent at least once: a sendCount of 0 gives one entry, 3 gives three.
    for (int i = 0; i < std::max(1, dm.sendCount); ++i)
        MenuServices::LogEventEn("Ads_NoadsGet", "");
}

const engine::FieldTable<MainMenuUI>& MainMenuUI::Fields() {
    using M = MainMenuUI;
    // Built on the first call and shared from then on. Each string is the key its member is bound
    // under, so a member and its key have to be changed with care for whatever data uses that key.
    static const auto table = engine::FieldTable<M>()
                                  .Add("mainUI", &M::mainUI)
                                  .Add("menuUI", &M::menuUI)
                                  .Add("matchUI", &M::matchUI)
                                  .Add("skinTryPopup", &M::skinTryPopup)
                                  .Add("settingPopup", &M::settingPopup)
                                  .Add("dailyLoginPopup", &M::dailyLoginPopup)
                                  .Add("mainLinePopup", &M::mainLinePopup)
                                  .Add("skinPopupNew", &M::skinPopupNew)
                                  .Add("multiLevelPopup", &M::multiLevelPopup)
                                  .Add("DiamondShopPopup", &M::DiamondShopPopup)
                                  .Add("DivineGiftPackPopup", &M::DivineGiftPackPopup)
                                  .Add("bottomUI", &M::bottomUI)
                                  .Add("addCoinButton", &M::addCoinButton)
                                  .Add("addCashButton", &M::addCashButton)
                                  .Add("settingBtn", &M::settingBtn)
                                  .Add("wheelBtn", &M::wheelBtn)
                                  .Add("noAdsBtn", &M::noAdsBtn)
                                  .Add("wiseChainBtn", &M::wiseChainBtn)
                                  .Add("mainlineTasksBtn", &M::mainlineTasksBtn)
                                  .Add("dailySpecialsBtn", &M::dailySpecialsBtn)
                                  .Add("checkBtn", &M::checkBtn)
                                  .Add("adjoyBtn", &M::adjoyBtn)
                                  .Add("discordButton", &M::discordButton)
                                  .Add("bottomBtn1", &M::bottomBtn1)
                                  .Add("bottomBtn2", &M::bottomBtn2)
                                  .Add("bottomBtn3", &M::bottomBtn3)
                                  .Add("bottomBtn4", &M::bottomBtn4)
                                  .Add("bottomBtn5", &M::bottomBtn5)
                                  .Add("mainTaskBtnTip", &M::mainTaskBtnTip)
                                  .Add("HighestLevel", &M::HighestLevel);
    return table;
}
