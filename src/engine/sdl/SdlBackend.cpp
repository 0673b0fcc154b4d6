// SDL2 window and frame pacing for windowed runs: the window's close, focus and minimise become the
// app's quit, focus and pause notifications.
#include "engine/core/Log.h"
#include "engine/core/Loop.h"

#include <SDL2/SDL.h>

#include <chrono>

namespace engine::sdl {

// Opens a resizable window and steps the app until Loop::QuitRequested turns true, then hands back
// the loop's exit code. Each pass first drains SDL's event queue into Application notifications,
// so Loop::Step runs with the latest focus and pause state, and then clears the window to a flat
// dark colour. A failure to start video or open the window returns 1 before any step is made.
int RunWindowed(int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogError("sdl", Str("cannot start video: ", SDL_GetError()));
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Kestrelmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        LogError("sdl", Str("cannot open a window: ", SDL_GetError()));
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    UseWallClockForRealTime(true);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Loop::QuitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) Application::NotifyQuit();
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::NotifyFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Application::NotifyPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    Application::NotifyPause(false);
                    break;
                default:
                    break;
                }
            }
        }
        auto now = Clock::now();
        // Measured from the start of one pass to the start of the next, so the step also covers
        // the time spent presenting and waiting.
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        Loop::Step(dt);
        // Both attempts at a renderer may have failed; the loop then still steps the app and only
        // leaves the window unpainted.
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 24, 28, 36, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        // Cap at 60 frames a second when vsync is not there to do it.
        auto spent = Clock::now() - now;
        auto budget = std::chrono::microseconds(16667);
        // The wait is cut to whole milliseconds: 5 ms spent leaves 11.667 ms, which becomes a
        // delay of 11.
        if (spent < budget)
            SDL_Delay(Uint32(std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent).count()));
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return Loop::ExitCode();
}

} // namespace engine::sdl
