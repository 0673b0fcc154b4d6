// Required lookups in a map scene: found objects (inactive ones too), and a missing path or component
// reported once with the scene's name while the game goes back to the menu.
#include "framework/RequirePath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/view/ui/Canvas.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
/// A small map scene: Grid with an inactive Wall below it, and a Cameras root.
void RegisterFixture() {
    SceneManager::RegisterScene("Map", [](Scene&, std::string&) {
        GameObject* grid = GameObject::Create("Grid");
        GameObject::Create("Wall", grid->transform())->SetActive(false);
        GameObject::Create("Cameras");
        return true;
    });
    SceneManager::RegisterScene("Menu", [](Scene&, std::string&) {
        GameObject::Create("MenuRoot");
        return true;
    });
}

int Lines(const kmtest::LogCapture& log, std::string_view part) {
    int n = 0;
    for (const auto& line : log.Lines())
        n += line.text.find(part) != std::string::npos;
    return n;
}
} // namespace

TEST(RequirePath, FindsRootsAndObjectsBelowThemInactiveOnesIncluded) {
    RegisterFixture();
    Scene* map = SceneManager::LoadScene("Map");
    ASSERT_TRUE(map);
    kmtest::LogCapture log;
    for (const char* path : {"Grid", "Grid/Wall", "Cameras"}) {
        GameObject* g = RequirePath(map, path);
        ASSERT_TRUE(g) << path;
        EXPECT_EQ(g->name(), std::string(path).substr(std::string(path).rfind('/') + 1));
    }
    EXPECT_EQ(RequirePath(nullptr, "Grid/Wall"), RequirePath(map, "Grid/Wall")); // null: the active scene
    EXPECT_TRUE(log.Lines().empty());
}

TEST(RequirePath, AMissingPartIsOneLineNamingSceneAndPathAndTheGameGoesBackToTheMenu) {
    RegisterFixture();
    Scene* map = SceneManager::LoadScene("Map");
    ASSERT_TRUE(map);
    kmtest::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RequirePath(map, "Grid/Floor"), nullptr);
        EXPECT_EQ(RequirePath(map, "Nowhere/Wall"), nullptr);
        EXPECT_EQ(RequireComponent<Canvas>(map, "Cameras"), nullptr);
    }
    EXPECT_EQ(Lines(log, "scene Map: missing Grid/Floor"), 1);
    EXPECT_EQ(Lines(log, "scene Map: missing Nowhere/Wall"), 1);
    EXPECT_EQ(Lines(log, "scene Map: missing Cameras (Canvas)"), 1);
    EXPECT_EQ(Lines(log, "going back to \"Menu\""), 1); // one load of the menu for all of them

    Loop::StepFrames(10);
    ASSERT_TRUE(SceneManager::GetActiveScene());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_TRUE(GameObject::Find("MenuRoot"));
}
