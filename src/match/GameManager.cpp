// The match controller: wake, the per-frame clock and timers, and the two state machines.
#include "match/GameManager.h"

#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/HunterPlayerController.h"
#include "match/characters/PlayerController.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/world/tilemap/Tilemap.h"
#include "framework/RequirePath.h"
#include "match/CameraFollow.h"
#include "match/CameraMove.h"
#include "match/MatchEvents.h"
#include "match/MatchScreens.h"
#include "match/MatchSocial.h"
#include "match/Room.h"

#include <algorithm>

// Runs the match clock, its timers and two state machines, one for the phase of the game and one
// for the player. Awake collects the parts of the map scene; Update then advances GameTime, ends
// the wait at waitForStartTime and ticks the timers. ChangeGameCondition wakes the hunters, while
// ChangePlayerCondition switches between the follow and free cameras and informs the controllers.
// BuildingGround assigns PlayerCondition directly, which skips those effects. DataManager reads
// the running match through matchProbe, filled in Awake and cleared in OnDestroy.
KM_REGISTER_COMPONENT(GameManager);

const engine::FieldTable<GameManager>& GameManager::Fields() {
    static const auto t = engine::FieldTable<GameManager>()
                              .Add("Map", &GameManager::Map)
                              .Add("Player", &GameManager::Player)
                              .Add("Hunters", &GameManager::Hunters)
                              .Add("AITemplate", &GameManager::AITemplate)
                              .Add("Rooms", &GameManager::Rooms)
                              .Add("Joystick", &GameManager::Joystick)
                              .Add("CameraMove", &GameManager::CameraMove)
                              .Add("CameraFollow", &GameManager::CameraFollow)
                              .Add("CellSize", &GameManager::CellSize)
                              .Add("HunterShowFeedback", &GameManager::HunterShowFeedback)
                              .Add("SceneGameMode", &GameManager::SceneGameMode);
    return t;
}
KM_REGISTER_FIELDS(GameManager);

const char* ToString(GameManager::PlayerConditions c) {
    // The enum value is the index, so the names must stay in the enum's order.
    static const char* names[] = {"Out", "Room", "Bed", "HunterWait", "Hunter", "Dead"};
    return names[int(c)];
}

const char* ToString(GameManager::GameConditions c) {
    static const char* names[] = {"Wait", "Hunt", "Hunter", "End"};
    return names[int(c)];
}

// A mode chosen in DataManager wins; anything below 1 means none was chosen and the scene's own
// mode counts.
int GameManager::Mode() const {
    const int m = DataManager::Instance().GameMode();
    return m >= 1 ? m : SceneGameMode;
}

std::vector<Room*> GameManager::RoomList() const {
    std::vector<Room*> out;
    for (const auto& r : Rooms)
        if (r)
            if (Room* room = r->GetComponent<Room>()) out.push_back(room);
    return out;
}

void GameManager::Awake() {
    // The base class goes first, because the test below relies on Instance() being settled.
    VSingleton<GameManager>::Awake();
    dm = &DataManager::Instance();
    // What the game-over screen, the ad rules and the mode number ask of the running match (not of a
    // duplicate on its way out).
    if (Instance() == this) {
        // DataManager keeps these functions, possibly past this object's life, so they hold a
        // handle and test it rather than capture this.
        engine::Ref<GameManager> self(this);
        dm->matchProbe.playerHunterLevel = [self]() -> std::optional<int> {
            if (!self || !self->HunterPlayerController) return std::nullopt;
            return self->HunterPlayerController->Level;
        };
        dm->matchProbe.divineMode = [self] { return self && self->isDivine; };
        probeOwner_ = this;
    }
    // What the match's code looks up in its map scene; a missing part sends the game back to the menu.
    engine::Scene* scene = gameObject()->scene();
    if (!RequireComponent<::CameraMove>(scene, "Cameras/GameCamera/CameraMove") ||
        !RequireComponent<::CameraFollow>(scene, "Cameras/GameCamera/CameraFollow") ||
        !RequireComponent<engine::Tilemap>(scene, "Grid/Wall"))
        return;
    // A map started on its own (no menu chose a mode) plays the mode its scene is made for.
    if (dm->GameMode() < 1) dm->SetGameMode(SceneGameMode);
    if (Player) {
        // Awake sets just one of the two controllers, by mode, which is why the rest of the match
        // tests each before use.
        if (Mode() == 3)
            HunterPlayerController = Player->GetComponent<::HunterPlayerController>();
        else
            PlayerController = Player->GetComponent<::PlayerController>();
    }
    for (const auto& h : Hunters) {
        if (!h) continue;
        // A missing hunter adds no entry, so indices here need not match those of Hunters. The
        // objects stay off until ChangeGameCondition reaches Hunt.
        HunterControllers.emplace_back(h->GetComponent<HunterController>());
        h->SetActive(false);
    }
    // Rooms listed in the scene settings take precedence; the search under the ground is the
    // fallback, and it takes in inactive rooms.
    if (Rooms.empty())
        if (engine::GameObject* ground = RequirePath(scene, "Grid/Ground"))
            for (Room* r : ground->GetComponentsInChildren<Room>(true))
                Rooms.emplace_back(r->gameObject());
    // Each match writes these values afresh into the shared ShopData: 3 for row 6001 and 1 for any
    // other row.
    for (const auto& row : dm->Shops())
        dm->ShopData()[row->id()] = row->id() == 6001 ? 3 : 1;
    // Starting from a full interval puts the first timed ad one interval into the match.
    if (TimedInterstitialsOn()) interstitialAdInterval = float(dm->RemoteConfig.ShowInterstitialAdInterval);
    MatchEvents::SetTime(0);
}

void GameManager::OnDestroy() {
    if (probeOwner_ != this) return; // a newer match answers it now
    probeOwner_ = nullptr;
    DataManager& d = DataManager::Instance();
    d.matchProbe.playerHunterLevel = nullptr;
    d.matchProbe.divineMode = nullptr;
}

// All three must hold: no remote error, the switch at exactly 1, and the player's country on the
// list. An empty list therefore means no timed ads anywhere.
bool GameManager::TimedInterstitialsOn() const {
    if (dm->RemoteError || dm->RemoteConfig.IswInterstitialAdIntervalOpen != 1) return false;
    const std::string country = MatchSocial::Current().getCountryCode();
    const auto& list = dm->RemoteConfig.InterstitialAdControlCountry;
    return std::find(list.begin(), list.end(), country) != list.end();
}

void GameManager::Update() {
    // Returning here freezes GameTime and every timer below, including the one for ads.
    if (MatchScreens::Current().IsPause() || PlayerCondition == PlayerConditions::Dead) return;
    const int mode = Mode();
    // Modes 5 and 6 get no clock from here, so this method never takes them out of Wait.
    if (mode == 5 || mode == 6) return;
    const float raw = engine::Time::deltaTime();
    // A stalled frame counts for at most kMaxFrameTime, so it cannot skip much of the wait or of a
    // skill. The ad and attack speed timers use the raw time instead.
    const float capped = std::min(raw, kMaxFrameTime);
    GameTime += capped;
    MatchEvents::SetTime(GameTime);
    if (GameTime >= waitForStartTime && GameCondition == GameConditions::Wait) {
        if (mode == 3) {
            // Mode 3 goes to Hunter, not Hunt, so the Hunters objects are not switched on by this
            // change.
            ChangeGameCondition(GameConditions::Hunter);
            ChangePlayerCondition(PlayerConditions::Hunter);
        } else {
            ChangeGameCondition(GameConditions::Hunt);
        }
    }
    TickTimers(capped, raw);
    SpreadNameLabels();
}

void GameManager::TickTimers(float capped, float raw) {
    if (_duobleYield) {
        DuobleYieldTime += capped;
        if (DuobleYieldTime >= Data::WarriorsSkillDoubleTime) SetDuobleYied(false);
    }
    const auto& saved = dm->GameData.WarriorsSkillCD;
    for (size_t i = 0; i < WarriorsSkillCD.size(); ++i) {
        // A slot at -1 is not counting. Otherwise it counts up to its saved cooldown and returns
        // to -1: one set to 0 with a cooldown of 30 takes 30 s of match time. A slot with no saved
        // cooldown keeps counting.
        if (WarriorsSkillCD[i] == -1) continue;
        WarriorsSkillCD[i] += capped;
        if (i < saved.size() && WarriorsSkillCD[i] >= saved[i]) WarriorsSkillCD[i] = -1;
    }
    // An interval of 0 or less would ask for an ad every frame: it counts as switched off.
    const double interval = dm->RemoteConfig.ShowInterstitialAdInterval;
    if (interval > 0 && TimedInterstitialsOn()) {
        if (interstitialAdInterval > 0) {
            interstitialAdInterval -= raw;
        } else {
            // The interval restarts whether or not an ad is shown, so a player with NoAds set goes
            // through the same cycle without one.
            interstitialAdInterval = float(interval);
            if (dm->NoAds() == 0) {
                MatchSocial::Current().ShowInterstitialAd();
                engine::LogInfo("match", "放广告");
            }
        }
    }
    // Whoever turns attackSpeedXn on must also set a time above 0, or the next tick turns it off
    // again.
    if (attackSpeedXnTime > 0)
        attackSpeedXnTime -= raw;
    else
        attackSpeedXn = false;
}

void GameManager::ChangePlayerCondition(PlayerConditions condition) {
    if (condition == PlayerCondition) return;
    // Stored before the switches and controllers run, so code they call already reads the new
    // condition.
    PlayerCondition = condition;
    MatchEvents::Add(engine::Str("PlayerCondition ", ToString(condition)));
    auto show = [](const engine::Ref<engine::GameObject>& g, bool on) {
        if (g) g->SetActive(on);
    };
    switch (condition) {
    case PlayerConditions::Out:
    case PlayerConditions::Room:
    case PlayerConditions::Hunter:
        show(CameraMove, false);
        show(CameraFollow, true);
        show(Joystick, true);
        if (condition == PlayerConditions::Out && PlayerController) {
            // Back outside, the farmer no longer holds a bed or door; entering a room keeps both.
            PlayerController->Bed = nullptr;
            PlayerController->Door = nullptr;
        }
        break;
    case PlayerConditions::Bed:
        show(CameraMove, true);
        show(CameraFollow, false);
        engine::Messenger::Broadcast("PlayerInBed");
        show(Joystick, false);
        break;
    case PlayerConditions::HunterWait:
    case PlayerConditions::Dead:
        show(CameraMove, true);
        show(CameraFollow, false);
        show(Joystick, false);
        // The player's object is hidden first, yet its controller is still told of the death
        // below.
        if (condition == PlayerConditions::Dead) show(Player, false);
        break;
    }
    if (PlayerController) PlayerController->ChangeCondition(condition);
    if (HunterPlayerController) HunterPlayerController->ChangeCondition(condition);
}

void GameManager::ChangeGameCondition(GameConditions condition) {
    if (condition == GameCondition) return;
    GameCondition = condition;
    MatchEvents::Add(engine::Str("GameCondition ", ToString(condition)));
    // Hunt alone has side effects; the other phases are just recorded.
    if (condition != GameConditions::Hunt) return;
    // Mode 1 brings the hunters in without this feedback.
    if (Mode() != 1 && HunterShowFeedback) HunterShowFeedback->Play();
    for (const auto& h : Hunters)
        if (h) h->SetActive(true);
}

void GameManager::AddPool(const std::string& name, engine::GameObject* obj) {
    // A new name gets its list here on first use. Nothing filters repeats, so an object added
    // twice is stored twice.
    EffectPool[name].emplace_back(obj);
}

HunterDistance GameManager::MatchHunterDistance(const engine::Transform* t, float) {
    HunterDistance hd;
    if (Hunters.empty() && HunterControllers.empty()) return hd;
    // With hunters present but none alive and active, the result keeps 99999 and no Hunter, so
    // callers should test Hunter and not the distance alone. With no hunters at all, the default
    // result was returned above.
    hd.Distance = 99999;
    for (const auto& c : HunterControllers) {
        // A hunter still switched off before the hunt does not count, nor does one marked dead by
        // its controller or by its health.
        if (!c || !c->gameObject()->activeInHierarchy() || c->IsDead) continue;
        if (c->CurrentHealth && c->CurrentHealth->IsDead) continue;
        const engine::Vec3 d = c->transform()->position() - t->position();
        const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // The comparison is strict, so of two hunters equally far away the earlier in the list is
        // kept.
        if (dist < hd.Distance) {
            hd.Distance = dist;
            hd.Hunter = c->gameObject();
            hd.Controller = c.get();
        }
    }
    return hd;
}

void GameManager::ReportFarmerLoss() {
    MatchSocial& social = MatchSocial::Current();
    const int mode = Mode();
    const std::string modeText = dm->GetModeString();
    const float duration = MatchScreens::Current().PlayTime();
    std::string event, data, level, result;
    // Modes 1, 2 and 4 are reported, the others return without an event. Losing level 12 in mode 2
    // logs Game_mMode with Fail_12, then level_finish with result m2.
    if (mode == 1) {
        event = "Game_sMode", data = "Level_" + std::to_string(dm->PassLevel());
        level = std::to_string(dm->PassLevel()), result = "s1";
    } else if (mode == 2) {
        event = "Game_mMode", data = "Fail_" + std::to_string(dm->MultiLevel());
        level = std::to_string(dm->MultiLevel()), result = "m2";
    } else if (mode == 4) {
        event = "Game_cMode", data = "Level_" + std::to_string(dm->PassLevel());
        level = std::to_string(dm->PassLevel()), result = "c1";
    } else {
        return;
    }
    social.LogEventEn(event, data);
    social.LogDICEvent(
        "level_finish",
        {{"mode", modeText}, {"level", level}, {"result", result}, {"level_duration", duration}});
    // Losing level 9001 in mode 2 also sets the guide flag and puts the guide index back to 0,
    // saved at once so that it outlasts the match.
    if (mode == 2 && dm->MultiLevel() == 9001) {
        dm->SetIsDoGameGuide(1);
        dm->GameData.NowGuideIdx = 0;
        dm->SaveData();
    }
}
