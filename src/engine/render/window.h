#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/pixmap.h"
#include "engine/input/input.h"
#include "engine/input/text_entry.h"

namespace engine {

struct WindowOptions {
    std::string title;
    glm::ivec2 size{1280, 720};
    bool offscreen = false;  ///< Draws into memory, at exactly `size`; needs neither a display nor a GPU.
};

/// The game's one window. Its OpenGL ES 3.0 context is current on the creating thread for as long as it
/// lives, so whatever owns GL objects must be destroyed first.
class Window : public TextEntry {
public:
    /// Throws std::runtime_error, with one line fit for the player, when there is no display or no ES 3.
    explicit Window(const WindowOptions& options);
    ~Window() override;

    /// Posts what happened since the last call. False once the window was closed or SIGINT or SIGTERM came.
    bool PollEvents(Input& input);

    glm::ivec2 PixelSize() const;
    /// False while minimised.
    bool IsVisible() const;
    /// Shows what was drawn. It waits for the display only when that cannot hold the game under 60 frames a
    /// second, so the caller paces the frames.
    void Present();
    /// What was drawn, made opaque. Call it before Present.
    Pixmap ReadPixels() const;
    void SetIcon(const Pixmap& icon);

    void SetTyping(bool typing) override;
    std::string ReadClipboard() override;
    void WriteClipboard(const std::string& text) override;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine
