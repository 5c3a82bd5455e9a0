/*
 * Opens the window and its OpenGL ES 3.0 context through SDL, feeds SDL's events to the game's
 * input, and shows or reads back the finished picture. The constructor works in a fixed order:
 * SDL's video, the window, the context, which becomes current as it is created, and then the swap
 * interval, which needs a current context. Each poll passes the window's size on first, then hands
 * every event to both translators.
 */
#include "engine/render/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/c_handle.h"
#include "engine/input/sdl_events.h"
#include "engine/input/sdl_tilt.h"

namespace engine {
namespace {

constexpr int kMinimumWidth = 960;
constexpr int kMinimumHeight = 540;
constexpr int kLowestSyncedRefreshRate = 59;  // 59.94 Hz is reported as 59.

bool HasVariable(const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
}

/// Left to itself, SDL falls back to a driver that shows nothing, and the game would run unseen.
const char* VideoDrivers(bool offscreen) {
    if (offscreen) return "offscreen";
    if (HasVariable("SDL_VIDEODRIVER")) return SDL_getenv("SDL_VIDEODRIVER");
    // Wayland's library prints a complaint when it is tried without this variable.
    return HasVariable("XDG_RUNTIME_DIR") ? "x11,wayland" : "x11";
}

class VideoSystem {
public:
    explicit VideoSystem(bool offscreen) {
        // Override priority beats the environment variable, which is why VideoDrivers hands back
        // that variable's own value when there is one.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, VideoDrivers(offscreen), SDL_HINT_OVERRIDE);
        // These two keep SDL from inventing mouse events for touches and touches for the mouse,
        // which would deliver one press twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            // Copied before SDL_Quit, which may clear the message. A constructor that throws gets
            // no destructor call, so SDL is shut down here.
            const std::string reason = SDL_GetError();
            SDL_Quit();
            throw std::runtime_error(fmt::format("There is no display to open a window on ({}).", reason));
        }
    }
    ~VideoSystem() { SDL_Quit(); }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
};

SDL_Window* CreateGlWindow(const WindowOptions& options) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            options.size.x, options.size.y,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

void ChooseSwapInterval(SDL_Window* window) {
    // The rate stays 0 if the query fails. That, like a screen slower than 59 Hz, means no waiting
    // for the display: synced to 50 Hz, the game could not reach 60 frames a second.
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode);
    if (mode.refresh_rate < kLowestSyncedRefreshRate) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // Adaptive sync shows a late frame at once instead of a whole refresh later; not every driver has it.
    constexpr int kAdaptiveSync = -1;
    if (SDL_GL_SetSwapInterval(kAdaptiveSync) != 0) SDL_GL_SetSwapInterval(1);
}

}  // namespace

struct Window::State {
    explicit State(bool offscreen) : video(offscreen) {}

    // Members are destroyed from last to first, so the context goes before its window, and
    // SDL_Quit comes after both. Keep this order.
    VideoSystem video;
    CHandle<SDL_Window, SDL_DestroyWindow> window;
    CHandle<void, SDL_GL_DeleteContext> context;
    SdlEventTranslator translator;
    SdlTilt tilt;
    bool closed = false;
};

Window::Window(const WindowOptions& options) : state(std::make_unique<State>(options.offscreen)) {
    state->window.reset(CreateGlWindow(options));
    SDL_Window* window = state->window.get();
    // Without a window the context stays null too, so one check covers both failures.
    if (window) state->context.reset(SDL_GL_CreateContext(window));
    if (!state->context) {
        throw std::runtime_error(fmt::format("OpenGL ES 3.0 is not available ({}).", SDL_GetError()));
    }
    if (!options.offscreen) SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
    if (!options.offscreen) state->tilt.OpenDevices();
    ChooseSwapInterval(window);
    // SDL starts with it on, and an input method would swallow the driving keys.
    SDL_StopTextInput();
}

Window::~Window() = default;

bool Window::PollEvents(Input& input) {
    // Pumped before the size is read, so that the translator gets the window's present size and
    // not the one from the last poll.
    SDL_PumpEvents();
    glm::ivec2 units;
    SDL_GetWindowSize(state->window.get(), &units.x, &units.y);
    state->translator.SetWindowSize(units, PixelSize());

    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) state->closed = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
            ChooseSwapInterval(state->window.get());
        }
        state->translator.Translate(event, input);
        state->tilt.Translate(event, input);
    }
    return !state->closed;
}

glm::ivec2 Window::PixelSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(state->window.get(), &size.x, &size.y);
    return size;
}

bool Window::IsVisible() const {
    return (SDL_GetWindowFlags(state->window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void Window::Present() { SDL_GL_SwapWindow(state->window.get()); }

Pixmap Window::ReadPixels() const {
    const glm::ivec2 size = PixelSize();
    Pixmap picture(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());

    // GL's first row is the bottom one. Two pixels to a word, because a benchmark reads every frame back and
    // the compiler would go one byte at a time.
    const Pixel alphaOnly{.a = 255};
    std::uint32_t opaque = 0;
    // Copied as bytes, so the alpha bits land in the right place for either byte order.
    std::memcpy(&opaque, &alphaOnly, sizeof opaque);
    const std::uint64_t opaquePair = opaque | std::uint64_t{opaque} << 32;
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * sizeof(Pixel);
    // One word more than the division gives, for odd widths: 3 pixels are 12 bytes, 12 / 8 is 1,
    // and the second word holds the last pixel.
    std::vector<std::uint64_t> upper(rowBytes / sizeof(std::uint64_t) + 1), lower(upper.size());
    const auto makeOpaque = [&](std::vector<std::uint64_t>& row) {
        for (std::uint64_t& pair : row) pair |= opaquePair;
    };
    // Swaps rows from both ends inwards. With 5 rows, y runs from 0 to 2, and row 2 is swapped
    // with itself, which just makes it opaque; without the + 1 the middle row would keep its
    // alpha.
    for (int y = 0; y < (size.y + 1) / 2; ++y) {
        void* top = &picture.At(0, y);
        void* bottom = &picture.At(0, size.y - 1 - y);
        std::memcpy(upper.data(), top, rowBytes);
        std::memcpy(lower.data(), bottom, rowBytes);
        makeOpaque(upper);
        makeOpaque(lower);
        std::memcpy(top, lower.data(), rowBytes);
        std::memcpy(bottom, upper.data(), rowBytes);
    }
    return picture;
}

void Window::SetIcon(const Pixmap& icon) {
    // SDL only reads the pixels, and keeps a copy.
    const CHandle<SDL_Surface, SDL_FreeSurface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(icon.pixels.data()), icon.width, icon.height, 8 * sizeof(Pixel),
        icon.width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32));
    SDL_SetWindowIcon(state->window.get(), surface.get());
}

void Window::SetTyping(bool typing) {
    if (typing) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

std::string Window::ReadClipboard() {
    // SDL hands over memory that the caller must free with SDL_free; the handle owns it until the
    // text is copied into the result.
    const CHandle<char, SDL_free> text(SDL_GetClipboardText());
    return text ? text.get() : "";
}

void Window::WriteClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace engine
