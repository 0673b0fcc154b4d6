// The stand-in host's test ad: a full-screen panel over everything with a count-down and a close
// button. It runs in real time (the game may be paused or sped up underneath) and reports once
// whether it was watched to the end; then it destroys itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine {
class Text;
class Button;
} // namespace engine

class TestAdOverlay : public engine::Component {
public:
    static constexpr const char* kPrefab = "prefabs/host/TestAd.json";

    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> TimeCount;
    engine::Ref<engine::Button> CloseBtn;

    /// Shows the test ad for `seconds` of real time; `rewarded` words it as a rewarded video. nullptr
    /// (logged) when the template does not load.
    static TestAdOverlay* Show(float seconds, bool rewarded, std::function<void(bool watched)> done);

    /// Closes it before the end (the close button does this).
    void Close();
    float SecondsLeft() const { return left_; }

    void Start() override;
    void Update() override;

    static const engine::FieldTable<TestAdOverlay>& Fields();

private:
    void Finish(bool watched);
    void Refresh();

    float left_ = 0;
    bool rewarded_ = true;
    bool done_ = false;
    std::function<void(bool)> onDone_;
};
