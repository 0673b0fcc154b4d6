// Small pieces of the menu scene built from JSON for the menu tests, and a scene switcher that
// records the scenes asked for instead of loading them.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/world/scene/Prefab.h"
#include "framework/LevelManager.h"

#include <string>
#include <vector>

namespace kmtest {

/// A head of the matchmaking screen: children "Image" and "name".
inline engine::Json Head(const std::string& name) {
    return {{"name", name},
            {"components", {{{"type", "RectTransform"}}}},
            {"children",
             {{{"name", "Image"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}},
              {{"name", "name"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}}}};
}

inline engine::Json Node(const std::string& name, engine::Json children = engine::Json::array(),
                         engine::Json components = engine::Json::array()) {
    engine::Json c = engine::Json::array({{{"type", "RectTransform"}}});
    if (components.is_array())
        for (auto& x : components)
            c.push_back(x);
    // One child written `{node}` is that node under clang and a one-element list under g++: take both.
    if (children.is_object()) children = engine::Json::array({children});
    if (!children.is_array()) children = engine::Json::array();
    return {{"name", name}, {"components", c}, {"children", children}};
}

/// Builds `json` as a new root (inactive when `active` is false).
inline engine::GameObject* Build(engine::Json json, bool active = true) {
    json["active"] = active;
    return engine::Prefab::FromJson(json.dump()).Instantiate(nullptr);
}

/// The matchmaking screen with both layouts, inactive.
inline engine::Json MatchScreen() {
    engine::Json heads = engine::Json::array();
    for (int i = 0; i < 6; ++i)
        heads.push_back(Head("Head" + std::to_string(i)));
    engine::Json ui =
        Node("MatchUI", {Node("MultiPlayer", {Node("Heads", heads), Head("HunterHead")}),
                         Node("SinglePlayer", {Head("SelfHead"), Head("HunterHead")}), Node("Ready"),
                         Node("Hand"), Node("CountDown", {}, {{{"type", "Text"}}})});
    ui["components"].push_back({{"type", "MatchUI"},
                                {"fields",
                                 {{"MultiPlayer", "MultiPlayer"},
                                  {"SinglePlayer", "SinglePlayer"},
                                  {"Heads", "MultiPlayer/Heads"},
                                  {"HunterHead", "MultiPlayer/HunterHead"},
                                  {"SingleSelfHead", "SinglePlayer/SelfHead"},
                                  {"SingleHunterHead", "SinglePlayer/HunterHead"},
                                  {"MultReadyButton", "Ready"},
                                  {"HandAnimation", "Hand"},
                                  {"CountDownTime", "CountDown"}}}});
    return ui;
}

/// Records each scene change it is asked for; loads nothing.
class RecordingLevelManager : public LevelManager {
public:
    static inline std::vector<std::string> asked;
    engine::Task<void> GotoLevelCo(std::string levelName, std::function<void()> = {}) override {
        asked.push_back(levelName);
        co_return;
    }
    /// Puts one in place as LevelManager::Instance(), with an empty record.
    static void Install() {
        asked.clear();
        engine::GameObject::Create("LevelManager")->AddComponent<RecordingLevelManager>();
    }
};

} // namespace kmtest
