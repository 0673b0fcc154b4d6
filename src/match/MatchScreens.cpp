// The screens a match talks to, and the recorder that stands in for them.
#include "match/MatchScreens.h"

#include "engine/core/Messenger.h"
#include "engine/core/Reset.h"

namespace {
// Holds the one set of screens a match talks to, in a slot that Current() fills with the popup
// hub's on first use and Install() overwrites. The registered reset empties the slot, so the next
// Current() call builds the hub's again. The recorder notes the show calls as text, keeps their
// callbacks for tests to run, and follows the pause flag through the messenger.
std::unique_ptr<MatchScreens>& Slot() {
    static std::unique_ptr<MatchScreens> s;
    static const bool reset = engine::RegisterReset([] { s.reset(); });
    (void)reset;
    return s;
}
} // namespace

MatchScreens& MatchScreens::Current() {
    auto& s = Slot();
    if (!s) s = std::make_unique<MatchHubScreens>();
    return *s;
}

void MatchScreens::Install(std::unique_ptr<MatchScreens> screens) {
    // Assigning destroys the screens that were in force, so references taken from Current()
    // earlier no longer hold.
    Slot() = screens ? std::move(screens) : std::make_unique<MatchHubScreens>();
}

MatchScreensRecorder::MatchScreensRecorder() {
    // The hub's messages keep the flag when a hub sends them before it has installed itself.
    pauseListener_ =
        engine::Messenger::AddListener("IsPause", std::function<void()>([this] { pause_ = true; }));
    resumeListener_ =
        engine::Messenger::AddListener("!IsPause", std::function<void()>([this] { pause_ = false; }));
}

MatchScreensRecorder::~MatchScreensRecorder() {
    // Both listeners capture this, so they must be gone before the object is; a later broadcast
    // would otherwise write to freed memory.
    engine::Messenger::RemoveListener(pauseListener_);
    engine::Messenger::RemoveListener(resumeListener_);
}

void MatchScreensRecorder::SetPause(bool pause) {
    // The broadcast also reaches this recorder's own listener, which writes the same value; the
    // assignment after it settles the flag whatever other listeners did.
    engine::Messenger::Broadcast(pause ? "IsPause" : "!IsPause");
    pause_ = pause;
}

void MatchScreensRecorder::ShowTip(const std::string& msg) {
    calls.push_back("ShowTip " + msg);
}

void MatchScreensRecorder::ShowFloatingText(engine::Transform*, const std::string& msg, bool isGold) {
    calls.push_back(std::string("ShowFloatingText ") + msg + (isGold ? " gold" : " power"));
}

void MatchScreensRecorder::ShowBuildingList(BuildingGround*,
                                            std::function<void(const BuildingData&)> onBuyOver,
                                            std::function<void()> onReset) {
    calls.push_back("ShowBuildingList");
    lastOnBuyOver = std::move(onBuyOver);
    lastOnReset = std::move(onReset);
}

void MatchScreensRecorder::ShowSuperBeginPopUp() {
    calls.push_back("ShowSuperBeginPopUp");
}

void MatchScreensRecorder::ShowDoorRebornPopup(std::function<void()> rebornCall) {
    calls.push_back("ShowDoorRebornPopup");
    lastRebornCall = std::move(rebornCall);
}

void MatchScreensRecorder::ShowSkillBar() {
    calls.push_back("ShowSkillBar");
}

void MatchScreensRecorder::ShowSkillBuildChoosePopup() {
    calls.push_back("ShowSkillBuildChoosePopup");
}

void MatchScreensRecorder::ShowGameOverPopup(bool isWin) {
    calls.push_back(isWin ? "ShowGameOverPopup win" : "ShowGameOverPopup lose");
}
