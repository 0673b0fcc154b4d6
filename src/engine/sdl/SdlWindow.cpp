// The window, its presenter and the windowed frame loop.
#include "engine/sdl/SdlWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/sdl/SdlDraw.h"
#include "engine/sdl/SdlInput.h"
#include "engine/view/Screen.h"
#include "engine/view/View.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace engine::sdl {
namespace {
/// Draws each frame into the window, reading it back first when a screenshot is due.
class WindowPresenter : public RenderBackend {
public:
    // Installs its own metrics, so layout measures with the fonts that drawing uses. The drawing
    // object borrows the font cache, which is therefore declared before it and outlives it on
    // destruction.
    WindowPresenter(SDL_Renderer* r) : renderer_(r), draw_(r, fonts_) { Fonts::SetMetrics(&metrics_); }
    ~WindowPresenter() override {
        // Metrics that someone else has installed since are left in place; its own must go, as
        // they die with this object.
        if (&Fonts::Metrics() == &metrics_) Fonts::SetMetrics(nullptr);
    }
    void Present(const DrawList& list) override {
        draw_.Draw(list);
        // Read back before presenting, because the back buffer's contents are undefined
        // afterwards.
        if (!capture_.empty()) Capture();
        SDL_RenderPresent(renderer_);
    }
    // Only notes the request; the picture is taken in the next Present, from the frame drawn
    // there.
    void CaptureNext(std::filesystem::path p, std::function<void(bool)> after) {
        capture_ = std::move(p);
        after_ = std::move(after);
    }

private:
    void Capture() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        bool ok = false;
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888)) {
            // The pixels are asked for in the surface's own format, so SDL converts them if
            // needed. The file is written only if the read succeeded.
            ok = SDL_RenderReadPixels(renderer_, nullptr, s->format->format, s->pixels, s->pitch) == 0 &&
                 IMG_SavePNG(s, capture_.string().c_str()) == 0;
            SDL_FreeSurface(s);
        }
        if (ok)
            LogInfo("sdl", Str("screenshot written to ", capture_.string()));
        else
            LogError("sdl", Str("cannot write screenshot ", capture_.string(), ": ", SDL_GetError()));
        // The request is cleared and the callback moved out before it is called, so the callback
        // can ask for another screenshot without losing it. It is told of failure as well as
        // success.
        capture_.clear();
        if (auto after = std::move(after_)) after(ok);
    }

    SDL_Renderer* renderer_;
    FontCache fonts_;
    TtfMetrics metrics_{fonts_};
    DrawListRenderer draw_;
    std::filesystem::path capture_;
    std::function<void(bool)> after_;
};

// Set only while the frame loop runs, so that the request functions below can reach the live
// window and do nothing to it otherwise.
WindowPresenter* g_presenter = nullptr;
SDL_Window* g_window = nullptr;

void HandleWindowEvent(const SDL_WindowEvent& w, SDL_Renderer* r, const WindowOptions& o) {
    switch (w.event) {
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
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int ow = 0, oh = 0;
        // The screen size follows the renderer's output in pixels, whereas the callback is given
        // the window size that the event reports.
        SDL_GetRendererOutputSize(r, &ow, &oh);
        Screen::SetSize(ow, oh);
        LogInfo("sdl", Str("window resized to ", w.data1, "x", w.data2));
        if (o.resized) o.resized(w.data1, w.data2);
        break;
    }
    default:
        break;
    }
}
} // namespace

// Shrinks both sides by one factor, keeping the proportions, and never enlarges. 1600x1200 in a
// space of 800x900 has factors 0.5 and 0.75, so it becomes 800x600. An unknown space leaves the
// request as it is, apart from the minimum of 1.
WindowSize FitWindow(int width, int height, int usableWidth, int usableHeight) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (usableWidth <= 0 || usableHeight <= 0) return {width, height};
    const double k = std::min({1.0, double(usableWidth) / width, double(usableHeight) / height});
    return {std::max(1, int(width * k)), std::max(1, int(height * k))};
}

// Does nothing without a window. The new size reaches Screen through the resize event, not from
// here.
void RequestWindowSize(int width, int height) {
    if (g_window) SDL_SetWindowSize(g_window, std::max(1, width), std::max(1, height));
}

// Without a running window the callback gets false before this returns; otherwise it waits for the
// next presented frame.
void RequestScreenshot(std::filesystem::path path, std::function<void(bool)> after) {
    if (g_presenter)
        g_presenter->CaptureNext(std::move(path), std::move(after));
    else if (after)
        after(false);
}

// Sets up video, fonts, window and renderer in turn, each failure undoing the steps before it and
// returning 1. It then runs the frame loop and returns its exit code.
int RunWindowed(const WindowOptions& o) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogError("sdl", Str("cannot start video: ", SDL_GetError()));
        return 1;
    }
    if (!InitMediaLibraries()) {
        SDL_Quit();
        return 1;
    }
    SDL_Rect usable{0, 0, 0, 0};
    // If the display cannot be asked, zero bounds make FitWindow keep the requested size.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    const WindowSize size = FitWindow(o.width, o.height, usable.w, usable.h);
    if (size.width != o.width || size.height != o.height)
        LogInfo("sdl", Str("the screen has room for ", usable.w, "x", usable.h, ": the window opens at ",
                           size.width, "x", size.height));
    SDL_Window* window = SDL_CreateWindow("Kestrelmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.width, size.height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        LogError("sdl", Str("cannot open a window: ", SDL_GetError()));
        SDL_Quit();
        return 1;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    // A software renderer is the second choice; RenderSafeGeometry guards its arithmetic.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        LogError("sdl", Str("cannot make a renderer: ", SDL_GetError()));
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Read from the renderer actually made, since it may lack the vsync that was asked for; the
    // frame cap below depends on it.
    bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    LogInfo("sdl", Str("renderer ", info.name, vsync ? " with vsync" : ", frames capped"));
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    // The screen size must be known before the first step lays anything out.
    Screen::SetSize(ow, oh);

    {
        // The inner block makes the presenter, with its textures and fonts, go before the renderer
        // those textures belong to.
        WindowPresenter presenter(renderer);
        g_presenter = &presenter;
        g_window = window;
        View::SetBackend(&presenter);
        UseWallClockForRealTime(true);
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        while (!Loop::QuitRequested()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT)
                    Application::NotifyQuit();
                else if (e.type == SDL_WINDOWEVENT)
                    HandleWindowEvent(e.window, renderer, o);
                else
                    QueueInputEvent(e, Screen::height());
            }
            // A quit found among the events ends the loop here, without one more step.
            if (Loop::QuitRequested()) break;
            auto now = Clock::now();
            // The time runs from the start of one frame to the start of the next, so presenting
            // and sleeping are included.
            Loop::Step(std::chrono::duration<double>(now - last).count());
            last = now;
            // Without vsync (or when the game asks for fewer), wait out the rest of the frame.
            int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
            // A target of 30 gives 33,333 microseconds and the default of 60 gives 16,666.
            auto budget = std::chrono::microseconds(1000000 / fps);
            auto spent = Clock::now() - now;
            // With vsync and a target of 60 or more, presenting already sets the pace. A target of
            // 30 needs the sleep even with vsync.
            if ((!vsync || fps < 60) && spent < budget) std::this_thread::sleep_for(budget - spent);
        }
        // However the loop ended (window closed, a script's end, --frames), the game hears it quit
        // while the window is still there.
        Application::NotifyQuit();
        // The view must let go of the presenter before the block's end destroys it, and the
        // cleared pointers turn later requests away.
        View::SetBackend(nullptr);
        g_presenter = nullptr;
        g_window = nullptr;
    }
    // Taken down in the reverse order of creation: the renderer, then its window, then SDL itself.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return Loop::ExitCode();
}

} // namespace engine::sdl
