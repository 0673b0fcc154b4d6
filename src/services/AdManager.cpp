// The ad front and its result slots.
#include "services/AdManager.h"

#include "engine/core/Log.h"
#include "services/HostBridge.h"

// Sends ad requests to the host and holds each caller's callback until the result comes back.
// AdManager's methods fill the slots in AppLovinAd, and VideoResult, InterResult and CommentDone
// empty them. A slot holds one callback, so a newer request of the same kind replaces a waiting
// one, whose caller then hears nothing.
std::string AppLovinAd::GetCountryCode() const {
    return countryCode && !countryCode->empty() ? *countryCode : "???";
}

void AppLovinAd::VideoResult(int code, const std::string& message) {
    // A result with no request pending has nobody to tell.
    if (!videoState) {
        engine::LogWarn("AppLovinAd", "rewarded result with no request pending");
        return;
    }
    // The slot is emptied before the call, so a callback that asks for another video can store its
    // new request without having it wiped afterwards.
    auto state = std::move(videoState);
    videoState = nullptr;
    state(code, message);
}

void AppLovinAd::InterResult(bool shown, const std::string& message) {
    if (!interState) return;
    auto state = std::move(interState);
    interState = nullptr;
    state(shown, message);
}

void AppLovinAd::CommentDone() {
    if (!completion) return;
    auto done = std::move(completion);
    completion = nullptr;
    done();
}

void AdManager::ShowVideo(std::function<void(int, std::string)> state, const std::string& ActionName) {
    AppLovinAd::Instance().videoState = std::move(state);
    HostCallAndroid::CallStaticMethod("ShowVideo", {ActionName});
}

void AdManager::ShowInterAd(std::function<void(bool, std::string)> state) {
    AppLovinAd::Instance().interState = std::move(state);
    HostCallAndroid::CallStaticMethod("ShowInter");
}

void AdManager::ShowBanner() {
    HostCallAndroid::CallStaticMethod("ShowBanner");
}

void AdManager::HideBanner() {
    HostCallAndroid::CallStaticMethod("HideBanner");
}

void AdManager::Comment(std::function<void()> completion) {
    HostCallAndroid::CallStaticMethod("Comment");
    AppLovinAd::Instance().completion = std::move(completion);
}
