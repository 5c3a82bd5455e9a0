/*
 * Runs the panels of live owners through one Dear ImGui frame and turns the result into triangles
 * for the engine's draw list. Update opens the context when an owner is running and closes it when
 * none is, then feeds the input, runs the passes and renders; Draw reads that finished frame
 * afterwards. ImGui counts y downwards from the top of the window and the draw list counts it
 * upwards, so positions and rectangles are flipped on the way out.
 */
#include "engine/ui/immediate/immediate_layer.h"

#include <imgui.h>

#include "engine/scene/world.h"
#include "engine/ui/immediate/gui_theme.h"

namespace engine {
namespace {

/// Dear ImGui refuses a frame of no length, and a font or a control of no size.
constexpr float kShortestFrame = 1e-4f;
constexpr float kSmallestScale = 0.25f;

/// The panels share one unseen window, which covers the screen.
constexpr ImGuiWindowFlags kBackdrop = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse;

// Multiplies the colour by its alpha: white at half opacity, (1, 1, 1, 0.5), becomes (0.5, 0.5,
// 0.5, 0.5).
DrawList::Vertex ToVertex(const ImDrawVert& vertex, float windowHeight) {
    const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
    return {{vertex.pos.x, windowHeight - vertex.pos.y},
            {vertex.uv.x, vertex.uv.y},
            Vec4(color.x, color.y, color.z, 1) * color.w};
}

}  // namespace

void ImmediateLayer::DestroyContext::operator()(ImGuiContext* context) const {
    ImGui::DestroyContext(context);
}

void ImmediateLayer::Update(World& world, Vec2 windowSize, float seconds) {
    // Panels whose owner is gone must go first, since the next test calls through every owner.
    // With no panels left, that test holds and the context closes.
    std::erase_if(panels, [](const Panel& panel) { return !panel.owner; });
    if (std::ranges::none_of(panels, [](const Panel& panel) { return panel.owner->IsRunning(); })) {
        if (context) Close();
        return;
    }

    if (!context) Open();
    // Close leaves `pixelsPerUnit` at 0, which no clamped scale can equal, so a newly opened
    // context gets its style and atlas before its first frame.
    if (const float scale = std::max(Canvas::PixelsPerUnit(windowSize), kSmallestScale);
        scale != pixelsPerUnit) {
        atlas = ApplyGuiTheme(world.assets.ReadData("theme.yaml"), fonts.File(FontFace::Body), scale);
        pixelsPerUnit = scale;
    }

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {windowSize.x, windowSize.y};
    io.DeltaTime = std::max(seconds, kShortestFrame);
    input.Feed(io);
    ImGui::NewFrame();
    RunPasses(world.faults, windowSize);
    ImGui::Render();
    SetTyping(io.WantTextInput);
}

void ImmediateLayer::RunPasses(Faults& faults, Vec2 windowSize) {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({windowSize.x, windowSize.y});
    ImGui::Begin("panels", nullptr, kBackdrop);
    Gui gui(windowSize, pixelsPerUnit);
    // Show appends to `panels` and may move its storage, so the loop walks a copy. A panel added
    // here first runs in the next frame.
    for (const Panel& panel : std::vector(panels)) {  // A pass may show another.
        // Asked again for each panel, because an earlier pass may have stopped or destroyed this
        // owner.
        if (panel.owner && panel.owner->IsRunning()) faults.Guard([&] { panel.pass(gui); });
    }
    ImGui::End();

    input.occupied.clear();
    for (const auto& [min, max] : gui.occupied) {
        // Flipping swaps the ends: in a window 600 high, a control from y 8 to 56 becomes 544 to
        // 592.
        input.occupied.push_back({{min.x, windowSize.y - max.y}, {max.x, windowSize.y - min.y}});
    }
}

void ImmediateLayer::Draw(DrawList& list) const {
    const ImDrawData* data = context ? ImGui::GetDrawData() : nullptr;
    if (!data) return;
    const float height = data->DisplaySize.y;
    std::vector<DrawList::Vertex> corners;
    for (const ImDrawList* source : std::span(data->CmdLists, data->CmdListsCount)) {
        for (const ImDrawCmd& command : source->CmdBuffer) {
            corners.clear();
            // The indices are resolved here, so a vertex shared by two triangles is pushed twice.
            for (const ImDrawIdx index :
                 std::span(source->IdxBuffer).subspan(command.IdxOffset, command.ElemCount)) {
                corners.push_back(ToVertex(source->VtxBuffer[index], height));
            }
            const ImVec4& clip = command.ClipRect;
            // ClipRect holds left, top, right and bottom. With a height of 600, top 100 and bottom
            // 250 become 350 and 500.
            list.SetState({.clip = {{clip.x, height - clip.w}, {clip.z, height - clip.y}}});
            list.Triangles(atlas, corners);
        }
    }
}

void ImmediateLayer::Open() {
    // CreateContext makes the new context current when there is no other, which GetIO relies on.
    context.reset(ImGui::CreateContext());
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name, ImGui neither loads nor saves window settings.
    io.IniFilename = nullptr;
    GuiInput::MapKeys(io);
    io.ClipboardUserData = this;
    io.SetClipboardTextFn = [](void* self, const char* text) {
        static_cast<ImmediateLayer*>(self)->ui.GetTextEntry().WriteClipboard(text);
    };
    io.GetClipboardTextFn = [](void* self) {
        auto& layer = *static_cast<ImmediateLayer*>(self);
        // ImGui reads the returned pointer after this function ends, so the text must live in a
        // member, not a local.
        layer.pasted = layer.ui.GetTextEntry().ReadClipboard();
        return layer.pasted.c_str();
    };
}

void ImmediateLayer::Close() {
    // Must come before `input` is reset: SetTyping compares with `input.isTyping`, and a cleared
    // flag would hide the change and leave text entry on.
    SetTyping(false);
    input = {};
    context.reset();
    atlas = nullptr;
    pixelsPerUnit = 0;
}

void ImmediateLayer::SetTyping(bool isTyping) {
    if (std::exchange(input.isTyping, isTyping) == isTyping) return;
    // Focus(nullptr) also turns text entry off, so the call below has to follow it. When a panel
    // stops typing, entry stays on if an interface field has the focus.
    if (isTyping) ui.Focus(nullptr);
    ui.GetTextEntry().SetTyping(isTyping || ui.FocusedField());
}

}  // namespace engine
