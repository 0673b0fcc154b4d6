// The test ad's count-down and close button.
#include "services/host/TestAdOverlay.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"
#include "engine/world/scene/Prefab.h"

#include <cmath>

// Counts a test ad down and reports its end through a callback. Show creates the panel from its
// prefab and fills in the time, the wording and the callback. From then on Update and the close
// button both lead to Finish, where `done_` lets the first one through and ignores the rest.
KM_REGISTER_COMPONENT(TestAdOverlay);
KM_REGISTER_FIELDS(TestAdOverlay);

const engine::FieldTable<TestAdOverlay>& TestAdOverlay::Fields() {
    static const auto t = engine::FieldTable<TestAdOverlay>()
                              .Add("Title", &TestAdOverlay::Title)
                              .Add("TimeCount", &TestAdOverlay::TimeCount)
                              .Add("CloseBtn", &TestAdOverlay::CloseBtn);
    return t;
}

TestAdOverlay* TestAdOverlay::Show(float seconds, bool rewarded, std::function<void(bool)> done) {
    engine::GameObject* go = nullptr;
    try {
        go = engine::Instantiate(engine::Assets::Load<engine::Prefab>(kPrefab));
    } catch (const std::exception& e) {
        engine::LogError("TestAdOverlay", std::string("cannot show the test ad: ") + e.what());
    }
    TestAdOverlay* ad = go ? go->GetComponent<TestAdOverlay>() : nullptr;
    if (!ad) {
        // A prefab without this component could neither count down nor close, so its panel is
        // removed at once.
        if (go) engine::DestroyImmediate(go);
        return nullptr;
    }
    // Keeps the ad through a scene change, so its result can still be reported.
    engine::DontDestroyOnLoad(go);
    ad->left_ = seconds;
    ad->rewarded_ = rewarded;
    ad->onDone_ = std::move(done);
    ad->Refresh();
    engine::LogInfo("TestAdOverlay", rewarded ? "test video on screen" : "test ad on screen");
    return ad;
}

void TestAdOverlay::Start() {
    if (engine::Button* b = CloseBtn.get()) b->onClick().AddListener([this] { Close(); });
    Refresh();
}

void TestAdOverlay::Update() {
    if (done_) return;
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ <= 0) {
        Finish(true);
        return;
    }
    Refresh();
}

// A rewarded video closed here counts as not watched, however little time was left.
void TestAdOverlay::Close() {
    // Closing an interstitial still counts as shown.
    Finish(!rewarded_);
}

void TestAdOverlay::Refresh() {
    if (engine::Text* t = Title.get()) t->SetText(rewarded_ ? "Test video" : "Test ad");
    if (engine::Text* t = TimeCount.get()) {
        // Rounded up, so 4.2 s left reads 5 and 0 appears only when no time is left; the max keeps
        // a negative count off the screen.
        const int n = std::max(0, int(std::ceil(left_)));
        t->SetText(rewarded_ ? engine::Str("Reward in ", n, " s") : engine::Str("Ends in ", n, " s"));
    }
}

void TestAdOverlay::Finish(bool watched) {
    if (done_) return;
    done_ = true;
    // Moved into a local and called last, so the callback does not depend on a member of the
    // object being destroyed.
    auto done = std::move(onDone_);
    engine::Destroy(gameObject());
    if (done) done(watched);
}
