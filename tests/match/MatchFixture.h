// Helpers for the match tests: recorders in place of the screens and platform services, a match map
// loaded as the game loads it, and the few moves a test makes on it (the farmer into a bed, frames).
#pragma once

#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/core/Scene.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchScreens.h"
#include "match/MatchSocial.h"
#include "match/Room.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace kmtest {

/// Recorders for the screens and the platform services; the recorders stay owned by the slots.
struct MatchRecorders {
    MatchScreensRecorder* screens;
    MatchSocialRecorder* social;
    MatchRecorders() {
        auto s = std::make_unique<MatchScreensRecorder>();
        screens = s.get();
        MatchScreens::Install(std::move(s));
        auto so = std::make_unique<MatchSocialRecorder>();
        social = so.get();
        MatchSocial::Install(std::move(so));
    }
};

/// A match on a map scene in game mode `mode`, past its first frame.
class MatchOnMap : public ::testing::Test {
protected:
    void Load(const std::string& scene = "MultiMap1", int mode = 2) {
        DataManager::Instance().SetGameMode(mode);
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
        engine::Loop::StepFrames(1);
        gm = GameManager::Instance();
        ASSERT_TRUE(gm->PlayerController);
    }
    Room* RoomNamed(const std::string& name) {
        for (Room* r : gm->RoomList())
            if (r->name() == name) return r;
        return nullptr;
    }
    /// A room no rival was sent to.
    Room* FreeRoom() {
        for (Room* r : gm->RoomList()) {
            bool taken = false;
            for (const auto& ai : gm->AIs)
                taken = taken || ai->TargetRoom.get() == r;
            if (!taken) return r;
        }
        return nullptr;
    }
    /// Puts the farmer on the bed of `room` and lets the room take it and put it to bed.
    void FarmerToBed(Room* room) {
        const engine::Vec3 bed = room->Bed->transform()->position();
        gm->PlayerController->RigidBody->SetPosition({bed.x, bed.y});
        for (int i = 0; i < 30 && gm->PlayerCondition != GameManager::PlayerConditions::Bed; ++i)
            engine::Loop::StepFrames(1);
        ASSERT_EQ(gm->PlayerCondition, GameManager::PlayerConditions::Bed);
    }
    /// Lets the hunters out and returns the first one, held still (none when no hunter came).
    HunterController* FirstHunterHeld() {
        gm->ChangeGameCondition(GameManager::GameConditions::Hunt);
        engine::Loop::StepFrames(2);
        EXPECT_FALSE(gm->HunterControllers.empty());
        if (gm->HunterControllers.empty()) return nullptr;
        HunterController* h = gm->HunterControllers.front().get();
        h->SetIsStop(true);
        return h;
    }
    /// Steps past the spots' delayed first build (0.1 s) and the picture loads of pending builds.
    static void Settle() { engine::Loop::StepFrames(15); }

    MatchRecorders rec;
    GameManager* gm = nullptr;
};

} // namespace kmtest
