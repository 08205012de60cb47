/*
 * Opens the one OpenGL ES 3 context used for drawing, on a given window or, when none is open yet,
 * on a hidden one-pixel window of SDL's offscreen driver. A failure throws with SDL's message.
 */
#include <SDL.h>
#include <fmt/format.h>

#include <stdexcept>

#include "engine/render/frame.h"

namespace render {

namespace {

SDL_GLContext context = nullptr;

[[noreturn]] void FailToOpen() {
    throw std::runtime_error(fmt::format("OpenGL ES 3 is not available: {}", SDL_GetError()));
}

}  // namespace

// SDL reads these when it makes a window and its context, so this has to run before
// SDL_CreateWindow.
void RequestWindowFormat() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
}

void OpenDevice(SDL_Window* window) {
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) FailToOpen();
}

bool IsDeviceOpen() {
    return context != nullptr;
}

void OpenDevice() {
    if (context) return;
    if (SDL_VideoInit("offscreen") != 0) FailToOpen();
    RequestWindowFormat();
    OpenDevice(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
}

}  // namespace render
