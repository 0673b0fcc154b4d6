// SDL2 window, renderer, input and audio backend (windowed runs only).
namespace engine::sdl {
int BackendVersion() { return 1; }
} // namespace engine::sdl
