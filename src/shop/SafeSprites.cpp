// Sprite loads that log instead of failing.
#include "shop/SafeSprites.h"

#include "engine/core/Log.h"
#include "framework/GameLoader.h"

#include <exception>

namespace SafeSprites {
namespace {
// Awaits a sprite load and turns a std::exception into a warning and an empty sprite, so a caller
// awaiting it can carry on. The three loaders differ only in the GameLoader call they wrap; the
// name is passed along for the log line.
engine::Task<engine::Sprite> Guarded(engine::Task<engine::Sprite> load, std::string name) {
    try {
        co_return co_await std::move(load);
    } catch (const std::exception& e) {
        engine::LogWarn("SafeSprites", "no picture " + name + ": " + e.what());
    }
    co_return engine::Sprite{};
}
} // namespace

engine::Task<engine::Sprite> Res(std::string name) {
    return Guarded(GameLoader::Instance()->LoadResSprite(name, true), name);
}
engine::Task<engine::Sprite> Game(std::string name) {
    return Guarded(GameLoader::LoadSprite(name), name);
}
engine::Task<engine::Sprite> UI(std::string name) {
    return Guarded(GameLoader::LoadUISprite(name), name);
}
} // namespace SafeSprites
