/*
 * Draws and works simple controls on top of Dear ImGui, within whichever of its windows is
 * current. A control turns its canvas rectangle into whole pixels, and all but Label also record
 * it in the occupied list, which tells where pointers are taken. Interactive items are then made
 * under a Placed, which supplies position, size and identity, while most visible text is written
 * separately. Values such as a toggle's state or a scroll distance stay with the caller.
 */
#include "engine/ui/immediate/gui.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

namespace engine {
namespace {

// Canvas units.
constexpr float kTextInset = 2;
constexpr float kGap = 4;

ImVec2 ToIm(Vec2 v) { return {v.x, v.y}; }

/// Gives the item that is made during its life that rectangle, and an identity that follows from it.
class Placed {
public:
    // The identity is hashed from the rectangle's bytes, so two controls in the same place would
    // share one, and a control that moves while held loses its hold.
    explicit Placed(const Rect& pixels) {
        const auto* place = reinterpret_cast<const char*>(&pixels);
        ImGui::PushID(place, place + sizeof(pixels));
        // Dear ImGui makes a framed item as tall as the font plus twice this padding. A 30 pixel
        // rectangle with a 16 pixel font gets 7, which fills it; one lower than the font gets 0
        // and its item overflows.
        const float padding = std::max(pixels.Size().y - ImGui::GetFontSize(), 0.0f) / 2;
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {ImGui::GetStyle().FramePadding.x, padding});
        ImGui::SetCursorScreenPos(ToIm(pixels.min));
        ImGui::SetNextItemWidth(pixels.Size().x);
    }
    ~Placed() {
        ImGui::PopStyleVar();
        ImGui::PopID();
    }
    // A copy would pop the style and the identity a second time.
    Placed(const Placed&) = delete;
    Placed& operator=(const Placed&) = delete;
};

// Text is drawn apart from its control, whose own label would treat "##" as the start of an identity.
void Write(Vec2 pixel, std::string_view text) {
    // An empty view may hold a null pointer, which Dear ImGui would read as an end not given and
    // then measure the text as a C string.
    if (text.empty()) return;
    ImGui::GetWindowDrawList()->AddText(ToIm(glm::round(pixel)), ImGui::GetColorU32(ImGuiCol_Text),
                                        text.data(), text.data() + text.size());
}

void WriteCentred(const Rect& pixels, std::string_view text) {
    if (text.empty()) return;
    const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size());
    Write(pixels.Centre() - Vec2(size.x, size.y) / 2.0f, text);
}

}  // namespace

void Gui::Box(GuiRect rect) {
    // No Dear ImGui item is made here; the occupied entry alone holds pointers back.
    const Rect pixels = Occupy(rect);
    const float corner = ImGui::GetStyle().ChildRounding;
    ImDrawList& list = *ImGui::GetWindowDrawList();
    list.AddRectFilled(ToIm(pixels.min), ToIm(pixels.max), ImGui::GetColorU32(ImGuiCol_ChildBg), corner);
    list.AddRect(ToIm(pixels.min), ToIm(pixels.max), ImGui::GetColorU32(ImGuiCol_Border), corner);
}

void Gui::Label(GuiRect rect, std::string_view text) {
    // Uses ToPixels rather than Occupy, so pointers pass through a label to what lies behind.
    const Rect pixels = ToPixels(rect);
    ImGui::PushClipRect(ToIm(pixels.min), ToIm(pixels.max), true);
    Write(pixels.min + kTextInset * pixelsPerUnit, text);
    ImGui::PopClipRect();
}

bool Gui::Button(GuiRect rect, std::string_view text) {
    const Rect pixels = Occupy(rect);
    const Placed placed(pixels);
    const bool pressed = ImGui::Button("##button", ToIm(pixels.Size()));
    WriteCentred(pixels, text);
    return pressed;
}

bool Gui::Toggle(GuiRect rect, std::string_view text, bool& value) {
    const Rect pixels = Occupy(rect);
    const Placed placed(pixels);
    const bool pressed = ImGui::InvisibleButton("##toggle", ToIm(pixels.Size()));
    // Flipped before the drawing, so the mark is right in the same frame.
    if (pressed) value = !value;

    const float radius = pixels.Size().y / 2 - kTextInset * pixelsPerUnit;
    // Half the height is added on both axes, which centres the ring in a square at the left end.
    // At one pixel a unit and height 20, the ring's radius is 8 and the mark's 4.8.
    const ImVec2 centre = ToIm(pixels.min + pixels.Size().y / 2);
    const ImGuiCol ring = ImGui::IsItemActive()    ? ImGuiCol_ButtonActive
                          : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered
                                                   : ImGuiCol_Button;
    ImDrawList& list = *ImGui::GetWindowDrawList();
    list.AddCircleFilled(centre, radius, ImGui::GetColorU32(ring));
    if (value) list.AddCircleFilled(centre, radius * 0.6f, ImGui::GetColorU32(ImGuiCol_CheckMark));
    Label({rect.x + rect.height, rect.y, rect.width - rect.height, rect.height}, text);
    return pressed;
}

bool Gui::Slider(GuiRect rect, float& value, float min, float max) {
    const Placed placed(Occupy(rect));
    // The format sets the step; the number that it would print is hidden.
    ImGui::PushStyleColor(ImGuiCol_Text, 0);
    // NoInput stops a Ctrl-click from turning the slider into a text box, whose text would be
    // invisible here.
    const bool changed = ImGui::SliderFloat("##slider", &value, min, max, "%.3f", ImGuiSliderFlags_NoInput);
    ImGui::PopStyleColor();
    return changed;
}

bool Gui::SelectionGrid(GuiRect rect, std::span<const std::string_view> texts, int& chosen) {
    const int before = chosen;
    // One gap is added to the width because the last button has none after it. Four texts in 100
    // give a pitch of 26 and buttons of 22, and the last ends at 78 + 22 = 100.
    const float pitch = (rect.width + kGap) / static_cast<float>(texts.size());
    for (int i = 0; i < std::ssize(texts); ++i) {
        // Compared with the old choice, so a click in mid-row cannot highlight two buttons; the
        // new one lights up in the next frame.
        const int overrides = i == before ? 3 : 0;
        if (i == before) {
            const ImVec4 selection = ImGui::GetStyleColorVec4(ImGuiCol_CheckMark);
            ImGui::PushStyleColor(ImGuiCol_Button, selection);
            ImGui::PushStyleColor(ImGuiCol_ButtonHovered, selection);
            ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_WindowBg));
        }
        if (Button({rect.x + pitch * static_cast<float>(i), rect.y, pitch - kGap, rect.height}, texts[i]))
            chosen = i;
        ImGui::PopStyleColor(overrides);
    }
    return chosen != before;
}

bool Gui::TextField(GuiRect rect, std::string& text, bool takeKeys) {
    const Placed placed(Occupy(rect));
    // Applies to the next item, so it must come before the input.
    if (takeKeys) ImGui::SetKeyboardFocusHere();
    ImGui::InputText("##field", &text);
    // A field is also deactivated by Escape or a press elsewhere; the key test leaves only Enter.
    return ImGui::IsItemDeactivated() && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter));
}

bool Gui::IsTyping() const { return ImGui::GetIO().WantTextInput; }

// Clears whichever item is active, so a held button or slider is let go too.
void Gui::ReleaseKeys() { ImGui::ClearActiveID(); }

void Gui::Lines(GuiRect rect, std::span<const std::string> lines, float& scroll) {
    const Rect pixels = Occupy(rect);
    const float inset = kGap * 2 * pixelsPerUnit;
    ImGui::SetCursorScreenPos(ToIm(pixels.min));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {inset, inset});
    ImGui::PushStyleColor(ImGuiCol_ChildBg, 0);
    ImGui::PushStyleColor(ImGuiCol_ScrollbarBg, 0);
    const auto* place = reinterpret_cast<const char*>(&pixels);
    ImGui::PushID(place, place + sizeof(pixels));
    // A child window without a border ignores its padding unless this flag is set.
    ImGui::BeginChild("##lines", ToIm(pixels.Size()), false, ImGuiWindowFlags_AlwaysUseWindowPadding);
    // Restores the caller's distance only when the well appears. From then on Dear ImGui holds it,
    // and a value that the caller writes meanwhile is replaced below.
    if (ImGui::IsWindowAppearing()) ImGui::SetScrollY(scroll * pixelsPerUnit);
    ImGui::PushTextWrapPos(0);
    for (const std::string& line : lines) ImGui::TextUnformatted(line.data(), line.data() + line.size());
    ImGui::PopTextWrapPos();
    // Must be read before EndChild, while the well is still the current window.
    scroll = ImGui::GetScrollY() / pixelsPerUnit;
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar();
}

GuiRect Gui::FromPixels(const Rect& pixels) const {
    const Vec2 min = pixels.min / pixelsPerUnit;
    const Vec2 max = pixels.max / pixelsPerUnit;
    // Flips y, so the upper edge becomes the origin. At 2 pixels a unit in a window 600 units
    // high, pixels 1000 to 1100 become y 50 and height 50.
    return {min.x, size.y - max.y, max.x - min.x, max.y - min.y};
}

Rect Gui::ToPixels(GuiRect rect) const {
    const Vec2 corner{rect.x, rect.y};
    // Rounds both corners instead of the size, so neighbours meet. At 1.5 pixels a unit, x 1 and
    // width 3 give 2 to 6, and a neighbour at x 4 starts at 6.
    return {glm::round(corner * pixelsPerUnit),
            glm::round((corner + Vec2(rect.width, rect.height)) * pixelsPerUnit)};
}

// Returned by value, since a reference into the vector could dangle once another control is added.
Rect Gui::Occupy(GuiRect rect) { return occupied.emplace_back(ToPixels(rect)); }

}  // namespace engine
