/*
 * Runs the game in an SDL window, frame by frame. Host turns SDL's events into touches, keys and
 * typed text in the shared Input, partly through DesktopControls, then steps the World and draws
 * it. The shared Device carries the screen size to the game and the game's wishes back, such as
 * quitting, text entry or opening a link. Positions handed to the game are pixels from the bottom
 * left, while SDL counts from the top.
 */
#include "engine/host/host.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "engine/audio/output.h"
#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/host/desktop_controls.h"
#include "engine/render/frame.h"
#include "engine/scene/device.h"
#include "engine/scene/input.h"

namespace engine {
namespace {

using FrameClock = std::chrono::steady_clock;

constexpr glm::ivec2 FirstSize{1280, 720};
constexpr glm::ivec2 LeastSize{640, 360};

constexpr std::pair<SDL_Keycode, EditKey> EditKeys[] = {
    {SDLK_BACKSPACE, EditKey::Backspace}, {SDLK_DELETE, EditKey::Delete}, {SDLK_LEFT, EditKey::Left},
    {SDLK_RIGHT, EditKey::Right},         {SDLK_HOME, EditKey::Home},     {SDLK_END, EditKey::End},
    {SDLK_RETURN, EditKey::Enter},        {SDLK_KP_ENTER, EditKey::Enter}};

// Call it straight after the SDL call it checks, before another one replaces SDL's error text.
void Require(bool succeeded, std::string_view problem) {
    if (!succeeded) throw std::runtime_error(fmt::format("{} ({})", problem, SDL_GetError()));
}

/// SDL's video half. With no display it would settle for a driver that shows nothing.
class Video {
public:
    Video() {
        // SDL would otherwise also report touches as mouse events, and a finger would arrive
        // twice: through HandleFinger and through the mouse. The hints are set before the video
        // half starts, as the driver is chosen then.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // The click that gives the window focus also reaches the game.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Drivers are tried in the order listed. At default priority, a driver named in the
        // SDL_VIDEODRIVER environment variable still wins.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, CanReachWayland() ? "x11,wayland,KMSDRM" : "x11,KMSDRM",
                                SDL_HINT_DEFAULT);
        Require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "There is no display to open a window on");
    }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    Video(const Video&) = delete;

private:
    /// A Wayland compositor is found through an absolute socket path, or a socket in the runtime folder. Without
    /// either, trying it would only print an error of its own before ours.
    static bool CanReachWayland() {
        const auto absolute = [](const char* variable) {
            const char* value = std::getenv(variable);
            return value && value[0] == '/';
        };
        return absolute("WAYLAND_DISPLAY") || absolute("XDG_RUNTIME_DIR");
    }
};

class Host {
public:
    Host(World& world, const WindowOptions& options) : Game(world), Options(options) {
        // A window's OpenGL format is settled when it is created, so it has to be requested first.
        render::RequestWindowFormat();
        Window.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      FirstSize.x, FirstSize.y,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        Require(Window != nullptr, "Cannot open a window with OpenGL ES 3.0");
        SDL_SetWindowMinimumSize(Window.get(), LeastSize.x, LeastSize.y);
        SetIcon();
        render::OpenDevice(Window.get());
        // SDL may begin with text input on; ObeyGame turns it on when the game wants text.
        SDL_StopTextInput();
    }

    void Run() {
        // Starting one frame in the past gives the first step a normal length instead of almost
        // none.
        auto frameStart = FrameClock::now() - FrameLength();
        while (!Device::Get().WantsQuit) {
            const auto previous = std::exchange(frameStart, FrameClock::now());
            // Comes before the events, whose positions are converted with the sizes measured here.
            MeasureScreen();
            for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
            // After the events, so that the motion they reported is spent in this frame, and
            // before the step that sees the touches.
            Controls.Update();
            Game.Step(std::chrono::duration<float>(frameStart - previous).count());
            // After the step, so that what the game has just asked for is done in the same frame.
            ObeyGame();
            Draw();
            // Counted from the start of the frame, so the time spent working shortens the sleep; a
            // late frame does not sleep at all.
            std::this_thread::sleep_until(frameStart + FrameLength());
        }
        Game.Quit();
    }

private:
    static FrameClock::duration FrameLength() {
        // A rate of 0 or less counts as 1, which avoids dividing by zero. A rate of 60 gives about
        // 16.7 ms.
        return FrameClock::duration(std::chrono::seconds(1)) / std::max(Device::Get().FrameRate, 1);
    }

    void SetIcon() const {
        // An icon that cannot be found or loaded gives null, and the window keeps its default one.
        // SDL copies the picture, so it can be freed at once, and freeing null does nothing.
        SDL_Surface* icon = IMG_Load(content::Locate(Options.Icon).value_or("").c_str());
        if (icon) SDL_SetWindowIcon(Window.get(), icon);
        SDL_FreeSurface(icon);
    }

    void MeasureScreen() {
        glm::ivec2 points;
        SDL_GetWindowSize(Window.get(), &points.x, &points.y);
        SDL_GL_GetDrawableSize(Window.get(), &Pixels.x, &Pixels.y);
        // Above 1 on a dense display: 1440 pixels over 720 points give 2.
        PixelsPerPoint = static_cast<float>(Pixels.y) / static_cast<float>(points.y);
        Device::Get().ScreenSize = Pixels;
    }

    void Draw() const {
        // Only drawing stops for a minimized window; Run still steps the game.
        if (SDL_GetWindowFlags(Window.get()) & SDL_WINDOW_MINIMIZED) return;
        render::DrawFrame(Pixels.x, Pixels.y);
        SDL_GL_SwapWindow(Window.get());
    }

    void ObeyGame() {
        Device& device = Device::Get();
        const bool capture = Controls.IsCaptured() && HasFocus;
        // PointerHeld remembers what SDL was last told, so the mode is set only when it changes.
        // Losing focus frees the pointer even while the controls want it.
        if (std::exchange(PointerHeld, capture) != capture) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
        if (device.WantsTextEntry != static_cast<bool>(SDL_IsTextInputActive())) {
            device.WantsTextEntry ? SDL_StartTextInput() : SDL_StopTextInput();
        }
        // The exchange empties the request, so a link is opened once and not on every frame; the
        // clipboard text below works the same way.
        if (!device.WantsLinkOpened.empty()) SDL_OpenURL(std::exchange(device.WantsLinkOpened, {}).c_str());
        if (!device.Clipboard.empty()) SDL_SetClipboardText(std::exchange(device.Clipboard, {}).c_str());
    }

    void Handle(const SDL_Event& event) {
        Input& input = Input::Get();
        switch (event.type) {
            case SDL_QUIT: Device::Get().WantsQuit = true; break;
            case SDL_WINDOWEVENT: HandleWindow(event.window); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: HandleKey(event.key); break;
            // Added and not assigned, as several text events can arrive within one frame.
            case SDL_TEXTINPUT: input.Next.Typed += event.text.text; break;
            case SDL_MOUSEWHEEL: input.Next.Wheel += event.wheel.preciseY; break;
            case SDL_MOUSEMOTION:
                Controls.MoveMouse(FromPoints(event.motion.x, event.motion.y),
                                   Vec2(event.motion.xrel, -event.motion.yrel));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                // The button event brings its own position, reported first so that the press lands
                // where the click was. It carries no motion, so a captured pointer does not turn
                // the aim.
                Controls.MoveMouse(FromPoints(event.button.x, event.button.y), {});
                Controls.SetButton(event.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: HandleFinger(event.tfinger); break;
            default: break;
        }
    }

    void HandleWindow(const SDL_WindowEvent& event) {
        if (event.event == SDL_WINDOWEVENT_LEAVE) Input::Get().Hover.reset();
        if (event.event != SDL_WINDOWEVENT_FOCUS_GAINED && event.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
        const bool focused = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // Only a real change goes on, so the game is not paused or resumed twice.
        if (std::exchange(HasFocus, focused) == focused) return;
        // Key and button releases may go to another window once focus is lost, so whatever is held
        // is let go here.
        if (!focused) Controls.ReleaseAll();
        if (!Options.Background) Game.SetPaused(!focused);
    }

    void HandleKey(const SDL_KeyboardEvent& event) {
        const bool down = event.type == SDL_KEYDOWN;
        // By place on the keyboard, so that the bindings work under any layout.
        Controls.SetKey(SDL_GetScancodeName(event.keysym.scancode), down);
        // What follows concerns presses only. SDL's repeats pass too, so a held Backspace goes on
        // deleting, but Escape counts once per press.
        if (!down) return;

        Input::Keys& keys = Input::Get().Next;
        if (event.keysym.sym == SDLK_ESCAPE && !event.repeat) keys.Back = true;
        for (const auto& [code, edit] : EditKeys) {
            if (event.keysym.sym == code) keys.Edits.push_back(edit);
        }
        if (event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL)) {
            // SDL allocates this text, and the caller has to free it.
            char* pasted = SDL_GetClipboardText();
            keys.Typed += pasted;
            SDL_free(pasted);
        }
    }

    void HandleFinger(const SDL_TouchFingerEvent& event) {
        // SDL gives a finger's place as fractions from the top left: (0.5, 0.25) on 1280 by 720
        // pixels becomes (640, 540).
        const Vec2 position = Vec2(event.x, 1 - event.y) * Vec2(Pixels);
        if (event.type == SDL_FINGERDOWN) {
            // Takes the lowest id not in use: with 0 and 2 down, the next finger is 1.
            int id = 0;
            while (std::ranges::any_of(Fingers, [id](const auto& finger) { return finger.second == id; })) ++id;
            Input::Get().Press(Fingers[event.fingerId] = id, position);
        } else if (const auto finger = Fingers.find(event.fingerId); finger != Fingers.end()) {
            // A lifted finger is moved first, so that it is released at its last position. Erasing
            // it then frees its id for another.
            Input::Get().Move(finger->second, position);
            if (event.type != SDL_FINGERUP) return;
            Input::Get().Release(finger->second);
            Fingers.erase(finger);
        }
    }

    // Scales points to pixels and turns y over: (100, 50) at 2 pixels per point in a window 1440
    // pixels high is (200, 1340).
    Vec2 FromPoints(int x, int y) const { return Vec2(x, -y) * PixelsPerPoint + Vec2(0, Pixels.y); }

    World& Game;
    WindowOptions Options;
    // Declared before Window, so that SDL's video starts before the window is created and ends
    // after it is destroyed.
    Video Display;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> Window{nullptr, SDL_DestroyWindow};
    audio::Output Speakers;
    DesktopControls Controls;
    std::map<SDL_FingerID, int> Fingers;
    glm::ivec2 Pixels;
    float PixelsPerPoint = 1;
    bool HasFocus = true;
    bool PointerHeld = false;
};

}  // namespace

void RunInWindow(World& world, const WindowOptions& options) {
    // Host is a temporary, so its window and sound are closed before this returns, also when Run
    // throws.
    Host(world, options).Run();
}

void ShowFatalError(const std::string& title, const std::string& text) {
    LogError("{}", text);
    // Started from a desktop's menu, the log would go unseen.
    if (!isatty(STDERR_FILENO) && std::getenv("XDG_CURRENT_DESKTOP")) {
        // SDL allows this box before its video has started, so it can also report that the start
        // failed.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
    }
}

}  // namespace engine
