#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// In canvas units, from the window's top left corner.
struct GuiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

/// Controls that are drawn and worked in one call, for one frame. A control is known by its place, so it must
/// stay put while it is held. Each returns whether the player pressed or changed it. Text is shown literally.
class Gui {
public:
    /// The window's, in canvas units.
    Vec2 Size() const { return size; }
    /// A rectangle in the window's pixels, y up, as the interface's widgets give it.
    GuiRect FromPixels(const Rect& pixels) const;

    /// A backdrop, which keeps pointers from what lies behind it.
    void Box(GuiRect rect);
    void Label(GuiRect rect, std::string_view text);
    bool Button(GuiRect rect, std::string_view text);
    bool Toggle(GuiRect rect, std::string_view text, bool& value);
    /// Moves in thousandths.
    bool Slider(GuiRect rect, float& value, float min, float max);
    /// A row of buttons, of which one is chosen.
    bool SelectionGrid(GuiRect rect, std::span<const std::string_view> texts, int& chosen);
    /// Edits `text` in place, and returns true on Enter, which also gives up the keys. With `takeKeys` the
    /// field has the keys from this frame on.
    bool TextField(GuiRect rect, std::string& text, bool takeKeys = false);
    /// Whether a text field has the keys.
    bool IsTyping() const;
    /// Takes the keys away from every field.
    void ReleaseKeys();
    /// Lines of text in a scrolling well, the first at the top; `scroll` is the distance scrolled, in canvas
    /// units, kept from frame to frame.
    void Lines(GuiRect rect, std::span<const std::string> lines, float& scroll);

private:
    friend class ImmediateLayer;

    Gui(Vec2 windowSize, float pixelsPerUnit)
        : size(windowSize / pixelsPerUnit), pixelsPerUnit(pixelsPerUnit) {}

    Rect ToPixels(GuiRect rect) const;
    /// Marks the rectangle as one that takes pointers, and returns it in pixels.
    Rect Occupy(GuiRect rect);

    Vec2 size;
    float pixelsPerUnit;
    std::vector<Rect> occupied;  ///< Pixels, y down.
};

}  // namespace engine
