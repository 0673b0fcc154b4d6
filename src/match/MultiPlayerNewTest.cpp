// The multi-level stage's clocks, waves, kill count and end sequence.
#include "match/MultiPlayerNewTest.h"

#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "match/characters/RoleBuff.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/motion/Animation.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/TweenShortcuts.h"
#include "engine/view/Camera.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "framework/Tools.h"
#include "match/BeanFloor.h"
#include "match/CameraFollow.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"
#include "match/MatchScreens.h"
#include "match/MatchSocial.h"
#include "match/Room.h"
#include "services/NetWorkSystem.h"
#include "ui/GUIManager.h"

#include <algorithm>
#include <cmath>

// Runs a stage from its first frame to its result. Start resolves the scene objects and the level
// row and launches PullCount; until that sets pullOver, ProcessAbility does nothing. In mode 2,
// StageClock counts the stage time and WaveClock spawns hunters by timetable, whose death events
// feed the kill count, the level catch-up and the early call of the next wave. The stage ends
// through Finish, either when enough hunters have died or after GameOverAnimation once the time is
// up; mode 4 only watches the passed level. isGameOver is set before each ending, so only one of
// them runs.
KM_REGISTER_COMPONENT_BASE(MultiPlayerNewTest, Ability);

namespace {
constexpr int kGuideStage = 9001;
constexpr const char* kGuideRoom = "Room8"; // the room the guided first stage keeps for the farmer
constexpr int kStageBuffId = 1000003;
constexpr float kCountDownFrom = 15;
constexpr float kBannerSlide = 0.3f;
constexpr float kBombHeight = 8;
constexpr float kBombFall = 1;
constexpr const char* kHidden[] = {"GameUI/Top", "GameUI/SkillList", "GameUI/Popups"};

template <class T> engine::Ref<T> Lookup(engine::Ref<T> set, const char* path) {
    if (set) return set;
    engine::GameObject* o = engine::GameObject::Find(path);
    return o ? engine::Ref<T>(o->GetComponent<T>()) : engine::Ref<T>();
}
// Cuts at commas and drops empty parts: "1,,3," gives "1" and "3". A search without a hit is cut
// down to the text's length, so the last part is still taken and the loop then ends.
std::vector<std::string> SplitText(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t at = std::min(text.find(',', from), text.size());
        if (at > from) out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return out;
}
/// Plays the named clip of the object's Animation (the scene's fire and blast), if it has one.
void PlayClip(engine::GameObject* o, const char* clip) {
    if (auto* a = o ? o->GetComponent<engine::Animation>() : nullptr) a->Play(clip);
}
engine::Ref<engine::GameObject> LookupObject(engine::Ref<engine::GameObject> set, const char* path) {
    return set ? set : engine::Ref<engine::GameObject>(engine::GameObject::Find(path));
}
} // namespace

const engine::FieldTable<MultiPlayerNewTest>& MultiPlayerNewTest::Fields() {
    static const auto t = engine::FieldTable<MultiPlayerNewTest>()
                              .Add("TimeText", &MultiPlayerNewTest::TimeText)
                              .Add("CountDownNode", &MultiPlayerNewTest::CountDownNode)
                              .Add("CountDownText", &MultiPlayerNewTest::CountDownText)
                              .Add("CornBomb", &MultiPlayerNewTest::CornBomb)
                              .Add("MoveCamera", &MultiPlayerNewTest::MoveCamera)
                              .Add("FollowCamera", &MultiPlayerNewTest::FollowCamera)
                              .Add("Boom1Feedback", &MultiPlayerNewTest::Boom1Feedback)
                              .Add("Boom2Feedback", &MultiPlayerNewTest::Boom2Feedback)
                              .Add("Boom3Feedback", &MultiPlayerNewTest::Boom3Feedback);
    return t;
}
KM_REGISTER_FIELDS(MultiPlayerNewTest);

void MultiPlayerNewTest::Awake() {
    Ability::Awake();
}

void MultiPlayerNewTest::Start() {
    // Looked up on the first frame: the match controller wakes after this canvas in the scene.
    gm = GameManager::Instance();
    dm = &DataManager::Instance();
    TimeText = Lookup(TimeText, "Canvas/GameUI/Top/MultiPlayerTime/BG/TimeText");
    CountDownNode = LookupObject(CountDownNode, "Canvas/GameUI/Top/MultiPlayerCountDown");
    CountDownText = Lookup(CountDownText, "Canvas/GameUI/Top/MultiPlayerCountDown/TimeText");
    if (gm->Mode() == 2)
        CornBomb = LookupObject(CornBomb, "Grid/Ground/HunterCells/HunterCellRedCenter/CornBomb");
    MoveCamera = LookupObject(MoveCamera, "Cameras/GameCamera/CameraMove");
    FollowCamera = Lookup(FollowCamera, "Cameras/GameCamera/CameraFollow");
    Boom1Feedback = Lookup(Boom1Feedback, "Canvas/GameUI/Feedbacks/Boom1AudioFeedbacks");
    Boom2Feedback = Lookup(Boom2Feedback, "Canvas/GameUI/Feedbacks/Boom2AudioFeedbacks");
    Boom3Feedback = Lookup(Boom3Feedback, "Canvas/GameUI/Feedbacks/Boom3AudioFeedbacks");
    levelData = dm->GetLevelsById(dm->MultiLevel());
    if (!levelData) engine::LogError("stage", engine::Str("no stage row for ", dm->MultiLevel()));
    if (TimeText) TimeText->SetText("00s");
    matchHunterIdx = 0;
    PullCount().Named("MultiPlayerNewTest.PullCount").Forget();
}

// Fetches the pass count that OnHunterHealthInit may use to strengthen hunters. It asks only in
// mode 2, for a country with a GmoControl entry whose level is above the player's progress.
// pullOver is set whether or not it asked, because the stage stands still until then.
engine::Task<void> MultiPlayerNewTest::PullCount() {
    engine::Ref<MultiPlayerNewTest> self(this);
    if (gm->Mode() == 2) {
        const std::string country = MatchSocial::Current().getCountryCode();
        const GmoControle* entry = nullptr;
        for (const auto& g : dm->RemoteConfig.GmoControl)
            if (g.country == country) {
                entry = &g;
                break;
            }
        if (entry && dm->MultiLevelProgress() < entry->level) {
            // The count server has its own short time-out; the stage never waits longer than that.
            GmoPostStruct ask(country, std::string(GmoControle::EventPrefix) + std::to_string(entry->level));
            GmoBackStruct reply = co_await NetWorkSystem::Instance().GetRequest(ask);
            if (!self) co_return;
            gmoPassedNum = reply.count;
        }
    }
    pullOver = true;
}

// Whole minutes turned into seconds: a time of 3.5 gives 3 * 60 = 180. Without a stage row the
// result is 0.
int MultiPlayerNewTest::GetLevelTime() const {
    return levelData ? int(std::floor(levelData->time())) * 60 : 0;
}

// Stage levels count from 1 and rows from 0, so level 3 reads row 2; a level outside the table
// gives nullptr, which callers must handle.
std::shared_ptr<const LevelHunterBornTime> MultiPlayerNewTest::BornRow() const {
    const auto& rows = dm->LevelHunterBornTime();
    const int pos = levelData ? levelData->level() - 1 : -1;
    return pos >= 0 && pos < int(rows.size()) ? rows[size_t(pos)] : nullptr;
}

void MultiPlayerNewTest::ProcessAbility() {
    if (!pullOver || isGameOver) return;
    // A long frame counts for at most kMaxFrameTime, so one hitch moves the clocks by no more than
    // that.
    const float dt = std::min(engine::Time::deltaTime(), GameManager::kMaxFrameTime);
    const int mode = gm->Mode();
    if (mode == 4) {
        WarriorsRule();
        return;
    }
    if (mode != 2) return;
    StageClock(dt);
    // StageClock may just have ended the stage, hence the second look at isGameOver: no wave may
    // start during the end sequence. The stage time runs under any game condition, the wave time
    // only during Hunt.
    if (!isGameOver && gm->GameCondition == GameManager::GameConditions::Hunt) WaveClock(dt);
}

// Mode 4 ends once the passed level goes above 100: 100 plays on, 101 finishes.
void MultiPlayerNewTest::WarriorsRule() {
    if (dm->PassLevel() <= 100) return;
    isGameOver = true;
    Finish("c0", "Game_cMode", "Level_" + std::to_string(dm->PassLevel()));
}

void MultiPlayerNewTest::StageClock(float dt) {
    gameTime += dt;
    const float L = float(GetLevelTime());
    if (L - gameTime <= 0) {
        if (TimeText) TimeText->SetText("0s");
        isGameOver = true;
        GameOverAnimation().Named("MultiPlayerNewTest.GameOverAnimation").Forget();
        return;
    }
    const std::string left = Tools::GetFormatTime(std::max(std::floor(L - gameTime), 0.f));
    if (TimeText) TimeText->SetText(left);
    // The check above leaves L greater than gameTime, so the division never meets a zero and the
    // share of time used stays below 1: 45 of 180 seconds gives 0.25.
    if (gm->PlayerController)
        if (Room* room = gm->PlayerController->CurrentRoom.get(); room && room->BeanFloorFunc)
            room->BeanFloorFunc->ShowTime(left, gameTime / L);
    if (L - gameTime <= kCountDownFrom) {
        ShowCountDown();
        if (CountDownText) CountDownText->SetText(left);
    }
}

void MultiPlayerNewTest::ShowCountDown() {
    if (isShowCountDown) return;
    isShowCountDown = true;
    if (!CountDownNode) return;
    CountDownNode->SetActive(true);
    auto* banner = dynamic_cast<engine::RectTransform*>(CountDownNode->transform());
    if (!banner) return;
    // The banner slides in from the right: its children wait until it is in place.
    engine::Transform* t = CountDownNode->transform();
    for (int i = 0; i < t->childCount(); ++i)
        t->GetChild(i)->gameObject()->SetActive(false);
    auto* parent = dynamic_cast<engine::RectTransform*>(t->parent());
    const float width = parent ? parent->rect().width : 0;
    engine::Ref<engine::GameObject> node = CountDownNode;
    const engine::Vec2 edge = banner->offsetMax();
    // The right edge starts one parent width too far out and moves back in 0.3 seconds: with a
    // width of 1080 and an edge at 0 it runs from 1080 to 0. Without a RectTransform parent the
    // width is 0 and nothing slides.
    banner->SetOffsetMax({edge.x + width, edge.y});
    engine::Tween::Virtual(edge.x + width, edge.x, kBannerSlide,
                           [node, edge](float x) {
                               if (!node) return;
                               if (auto* r = dynamic_cast<engine::RectTransform*>(node->transform()))
                                   r->SetOffsetMax({x, edge.y});
                           })
        .SetTarget(CountDownNode.get())
        .OnComplete([node] {
            if (!node) return;
            engine::Transform* tr = node->transform();
            for (int i = 0; i < tr->childCount(); ++i)
                tr->GetChild(i)->gameObject()->SetActive(true);
        });
}

// The time is tested before dt is added, so a wave due at 0 comes in the first Hunt frame. The
// index moves on only after MatchMainHunter has used it to look up the number of hunters.
void MultiPlayerNewTest::WaveClock(float dt) {
    if (matchHunterIdx < int(Data::AddHunterTime.size()) &&
        hunterTime >= float(Data::AddHunterTime[size_t(matchHunterIdx)])) {
        MatchMainHunter();
        ++matchHunterIdx;
    }
    hunterTime += dt;
}

void MultiPlayerNewTest::MatchMainHunter() {
    auto row = BornRow();
    const int n = row ? row->NumAt(Data::AddHunterTime[size_t(matchHunterIdx)]).value_or(0) : 0;
    if (n <= 0) return;
    int v = curMaxHunterLevel;
    const auto& hunters = dm->Hunters();
    // A wave called early by MultiPlayerModeHunterDead comes one level higher: 4 becomes 5, unless
    // 4 is already the level of the last hunter row. The raise uses up the flag, so waves on
    // schedule keep the current level.
    if (levelupHunterMatch && !hunters.empty() && v < hunters.back()->level()) {
        levelupHunterMatch = false;
        ++v;
    }
    MatchEvents::Add(engine::Str("Wave ", matchHunterIdx, " hunters ", n, " level ", v));
    std::vector<int> skins;
    if (levelData)
        for (const std::string& part : SplitText(levelData->skin()))
            try {
                if (auto s = dm->GetSkinDataByNumId(std::stoi(part))) skins.push_back(s->id());
            } catch (const std::exception&) {
                engine::LogWarn("stage", "not a skin number: '" + part + "'");
            }
    if (gm->HunterControllers.empty() || !gm->HunterControllers[0]) {
        engine::LogError("stage", "the scene has no hunter template: the wave spawns nobody");
        currentHunterAliveCount = n;
        return;
    }
    HunterController* tmpl = gm->HunterControllers[0].get();
    // Marked dead and hidden, the template takes no part in the wave itself; the copies are
    // appended to the lists behind it, so it stays at index 0 for the next wave.
    tmpl->IsDead = true;
    tmpl->gameObject()->SetActive(false);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* made = engine::Instantiate(tmpl->gameObject(), tmpl->transform()->parent());
        auto* h = made->GetComponent<HunterController>();
        if (!h) continue;
        if (tmpl->HunterCells && tmpl->HunterCells->transform()->childCount() > 0)
            made->transform()->SetPosition(tmpl->HunterCells->transform()->GetChild(0)->position());
        // Place and level are set before activation, so code that runs on activation already sees
        // this wave's values.
        h->Level = v;
        gm->Hunters.push_back(made);
        gm->HunterControllers.push_back(h);
        made->SetActive(true);
        h->IsDead = false;
        if (!skins.empty()) {
            // Skins are dealt in turn and the counter carries over between waves: with two skins,
            // three hunters get first, second, first, and the next wave starts with the second.
            if (hunterSkinCount >= int(skins.size())) hunterSkinCount = 0;
            const int skin = skins[size_t(hunterSkinCount)];
            engine::Messenger::Broadcast("HunterAdd", std::any(skin));
            h->SetSkin(skin);
            ++hunterSkinCount;
        }
        // True when a single kill is left: with a max of 10 and 9 dead, this hunter's death ends
        // the stage and gets the close-up. row cannot be null here, because n would have been 0.
        if (row->max() == hunterDeadCount + 1) engine::Messenger::Broadcast("ShowCloseUpHunter", std::any(h));
        h->IsCanShowCloseUp = row->max() == hunterDeadCount + 1;
        mainHunter.push_back(h);
        h->GetHunterTargetEvent.Add(this, &MultiPlayerNewTest::OnGetHunterTarget);
        // Two handlers hear a death: OnMainHunterDead keeps the stage's kill count and levels,
        // OnWaveHunterDead the number left before the next wave. An event raised during the
        // activation above would not reach them.
        h->HunterDeadEvent.Add(this, &MultiPlayerNewTest::OnMainHunterDead);
        h->HunterInitEvent.Add(this, &MultiPlayerNewTest::OnHunterHealthInit);
        h->HunterDeadEvent.Add(this, &MultiPlayerNewTest::OnWaveHunterDead);
    }
    currentHunterAliveCount = n;
    GuidedFarmerToBed();
}

void MultiPlayerNewTest::GuidedFarmerToBed() {
    // The guided first stage keeps a room free for the farmer; one who has not lain down when a wave
    // comes is put into that room's bed, and the room's own check lays it down.
    if (dm->IsDoGameGuide() != 1 || gm->PlayerCondition == GameManager::PlayerConditions::Bed) return;
    PlayerController* farmer = gm->PlayerController.get();
    Room* room = nullptr;
    for (Room* r : gm->RoomList())
        if (r->name() == kGuideRoom) room = r;
    if (!farmer || !room || !room->Bed) return;
    room->PlayerInRoom(true);
    const engine::Vec3 bed = room->Bed->transform()->position();
    farmer->transform()->SetPosition(bed);
    // The physics body is moved along with the transform, so the two agree on the place.
    if (farmer->RigidBody) farmer->RigidBody->SetPosition({bed.x, bed.y});
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec3 at = camera->transform()->position();
        camera->transform()->SetPosition({bed.x, bed.y, at.z});
    }
    MatchEvents::Add(engine::Str("GuidedToBed ", kGuideRoom));
}

void MultiPlayerNewTest::OnMainHunterDead(HunterController* hunter) {
    auto row = BornRow();
    ++hunterDeadCount;
    MatchEvents::Add(engine::Str("BossDead ", hunterDeadCount));
    if (row && hunterDeadCount >= row->max() && !isGameOver) {
        isGameOver = true;
        Finish("m0", "Game_mMode", "KillAll_" + std::to_string(dm->MultiLevel()));
    }
    if (row && hunterDeadCount == row->max() - 1)
        for (const auto& h : mainHunter)
            if (h && !h->IsDead && h.get() != hunter) {
                // Any of them may be the last: each dies with the close-up.
                h->IsCanShowCloseUp = true;
                engine::Messenger::Broadcast("ShowCloseUpHunter", std::any(h.get()));
            }
    int highest = curMaxHunterLevel;
    for (const auto& h : mainHunter)
        if (h) highest = std::max(highest, h->Level);
    curMaxHunterLevel = highest;
    // A finished stage raises nobody: a level-up tip would show over the result.
    if (!hunter || isGameOver) return;
    // Only the death of a hunter at the top level raises the others; one of a higher level in the
    // list, alive or dead, ends the method here.
    for (const auto& h : mainHunter)
        if (h && h->Level > hunter->Level) return;
    // At least 1, because std::clamp needs an upper bound that is not below the lower one. With a
    // maximum of 12, a death at level 5 sets 6, and one at 12 stays at 12.
    const int levelMax = levelData ? std::max(levelData->levelMax(), 1) : 1;
    curMaxHunterLevel = std::clamp(hunter->Level + 1, 1, levelMax);
    // Catch-up: the others come up to the next wave's level, while a level-up still raises them.
    for (const auto& h : mainHunter) {
        if (!h || h.get() == hunter) continue;
        // Two brakes keep this finite: at most levelMax rounds, and the stop below when
        // MatchLevelUp leaves the level unchanged.
        for (int guard = 0; guard < levelMax && h->Level < curMaxHunterLevel && h->Level < levelMax;
             ++guard) {
            const int before = h->Level;
            h->MatchLevelUp(true);
            if (h->Level <= before) break;
        }
    }
}

void MultiPlayerNewTest::OnWaveHunterDead(HunterController*) {
    MultiPlayerModeHunterDead();
}

void MultiPlayerNewTest::OnGetHunterTarget(HunterController* hunter) {
    for (const auto& h : mainHunter)
        if (h.get() == hunter) {
            hunter->RandomTarget();
            hunter->MultiPlayerRePath();
            return;
        }
}

void MultiPlayerNewTest::OnHunterHealthInit(HunterController* hunter) {
    if (!hunter || !levelData) return;
    auto buff = std::make_shared<RoleBuff>();
    buff->healthProp = levelData->hunterHealthProp();
    buff->attackProp = levelData->hunterAtkProp();
    // The buff goes in before HealthProp() is read; in the other order the health would be worked
    // out without it.
    hunter->AddRoleBuff(kStageBuffId, buff, -1);
    const RemoteSettingConfig& rc = dm->RemoteConfig;
    const std::string country = MatchSocial::Current().getCountryCode();
    const bool controlled = std::find(rc.DifficultyControlCountry.begin(), rc.DifficultyControlCountry.end(),
                                      country) != rc.DifficultyControlCountry.end();
    // For example, a HealthProp of 1.5, a base health of 200 and a factor of 1.2 give 360. The
    // country decides which of the two remote factors applies.
    float maxHealth = hunter->HealthProp() * float(hunter->HunterData.health) *
                      (controlled ? rc.DifficultyControlMonsterHPX : rc.AllHunterHPX);
    if (dm->RemoteError) {
        // Without remote settings the stage number sets the difficulty, half a step more per
        // stage: 9001 gives 1, 9002 gives 1.5 and 9003 gives 2.
        maxHealth *= float(dm->MultiLevel() - kGuideStage) * 0.5f + 1;
    } else {
        const GmoControle* entry = nullptr;
        for (const auto& g : rc.GmoControl)
            if (g.country == country) entry = &g;
        // gmoPassedNum is empty unless PullCount asked the server, and then the health stays as it
        // is. From GmoDayPassNum passes on, health and attackmlti get the same factor.
        if (entry && gmoPassedNum && *gmoPassedNum >= entry->GmoDayPassNum) {
            maxHealth *= entry->GmoPassedHpMulti;
            hunter->attackmlti = entry->GmoPassedHpMulti;
        }
    }
    if (Health* health = hunter->CurrentHealth.get()) {
        health->MaxHealth = maxHealth;
        health->CurrentHealth = maxHealth;
        health->RsetHealthBar();
    }
}

// Brings the next wave forward once the count set by the latest wave is used up. A remote setting
// of 0 turns this off and leaves the waves to their timetable.
void MultiPlayerNewTest::MultiPlayerModeHunterDead() {
    if (dm->RemoteConfig.BornHunterWhenAllDead == 0) return;
    if (--currentHunterAliveCount > 0) return;
    auto row = BornRow();
    const int waves = int(Data::AddHunterTime.size());
    // Waves without hunters are passed over, as jumping to one would spawn nobody. Without a row
    // that is all of them, and the check below ends the method.
    while (matchHunterIdx < waves &&
           (!row || row->NumAt(Data::AddHunterTime[size_t(matchHunterIdx)]).value_or(0) == 0))
        ++matchHunterIdx;
    if (matchHunterIdx >= waves) return;
    levelupHunterMatch = true;
    // Moving the clock to the wave's time lets the next WaveClock call spawn it: at 35 with a wave
    // due at 60, the clock jumps to 60, and later waves come 25 seconds sooner as well.
    hunterTime = float(Data::AddHunterTime[size_t(matchHunterIdx)]);
}

// Reports the end of a stage, which counts as a win in each case: "m0" for enough kills, "m1" for
// lasting until the time is up, "c0" for mode 4. The result also decides which level number is
// logged. Callers set isGameOver first.
void MultiPlayerNewTest::Finish(const char* result, const std::string& event, const std::string& value) {
    gm->GameOver(true);
    MatchSocial& social = MatchSocial::Current();
    social.LogEventEn(event, value);
    const bool warriors = std::string_view(result) == "c0";
    const int level = warriors ? dm->PassLevel() : dm->MultiLevel();
    social.LogDICEvent("level_finish",
                       {{"mode", dm->GetModeString()},
                        {"level", std::to_string(level)},
                        {"result", result},
                        {"level_duration", MatchScreens::Current().PlayTime()}});
    MatchEvents::Add(engine::Str("StageResult ", result));
    // Finishing the guided first stage switches the guide off, and saving keeps that for the next
    // start.
    if (!warriors && dm->MultiLevel() == kGuideStage) {
        dm->SetIsDoGameGuide(0);
        dm->SaveData();
    }
}

// Plays the ending after the time runs out, about 8.5 seconds with a bean floor (6.5 + 0.5 + 1 +
// 0.5) and 1.5 without, then reports the result. After each wait self is checked, since the
// component may be gone by then.
engine::Task<void> MultiPlayerNewTest::GameOverAnimation() {
    engine::Ref<MultiPlayerNewTest> self(this);
    GUIManager::Instance()->SetIsPause(true);
    engine::Time::SetTimeScale(1);
    for (const char* path : kHidden)
        if (engine::Transform* t = transform()->Find(path)) t->gameObject()->SetActive(false);
    if (MoveCamera) MoveCamera->SetActive(false);
    if (FollowCamera) FollowCamera->gameObject()->SetActive(true);
    Room* room = gm->PlayerController ? gm->PlayerController->CurrentRoom.get() : nullptr;
    if (room && room->BeanFloorFunc) {
        room->BeanFloorFunc->HideUI();
        if (FollowCamera) FollowCamera->Target = room->BeanFloorFunc->transform();
        PlayClip(room->BeanFloorFunc->gameObject(), "Fire");
        if (Boom1Feedback) Boom1Feedback->Play();
        co_await engine::Delay(6500);
        if (!self) co_return;
        if (Boom2Feedback) Boom2Feedback->Play();
        co_await engine::Delay(500);
        if (!self) co_return;
    }
    if (CornBomb) {
        CornBomb->SetActive(true);
        CornBomb->transform()->SetLocalPosition({0, kBombHeight, 0});
        if (FollowCamera && CornBomb->transform()->parent())
            FollowCamera->Target = CornBomb->transform()->parent();
        // It lands on the red centre cell it hangs from, wherever the map puts that cell.
        engine::TweenLocalMoveY(CornBomb->transform(), 0, kBombFall).SetEase(engine::Ease::Linear);
    }
    co_await engine::Delay(int(kBombFall * 1000)); // the bomb's fall
    if (!self) co_return;
    if (CornBomb) {
        engine::Vec3 p = CornBomb->transform()->localPosition();
        // Puts the bomb exactly on the cell, in case the tween's last step has not run when the
        // wait is over.
        CornBomb->transform()->SetLocalPosition({p.x, 0, p.z});
        PlayClip(CornBomb.get(), "Boom");
    }
    if (Boom3Feedback) Boom3Feedback->Play();
    co_await engine::Delay(500);
    if (!self) co_return;
    // Popups is among the hidden nodes, so they return before Finish; a result window placed there
    // would otherwise stay unseen.
    for (const char* path : kHidden)
        if (engine::Transform* t = transform()->Find(path)) t->gameObject()->SetActive(true);
    Finish("m1", "Game_mMode", "Timeout_" + std::to_string(dm->MultiLevel()));
}
