#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/immediate/gui.h"
#include "engine/ui/immediate/gui_input.h"
#include "engine/ui/ui.h"

struct ImGuiContext;

namespace engine {

/// Immediate-mode panels, drawn over the interface by Dear ImGui. It needs no window, and costs nothing while
/// no panel shows.
///
///     void Tuner::OnCreate() {
///         Service<ImmediateLayer>().Show(*this, [this](Gui& gui) {
///             if (gui.Button({8, 8, 120, 48}, "Reset")) Reset();
///         });
///     }
class ImmediateLayer {
public:
    using Pass = std::function<void(Gui&)>;

    ImmediateLayer(Ui& ui, const Fonts& fonts) : ui(ui), fonts(fonts) {}

    /// Calls `pass` once in each frame in which its owner is running.
    void Show(Component& owner, Pass pass) { panels.push_back({&owner, std::move(pass)}); }

    /// Offered each event before the game: takes presses on a control, and the keys while a field has them.
    bool Take(const InputEvent& event) { return context && input.Take(event); }
    /// Runs the passes. Call it after the world's step.
    void Update(World& world, Vec2 windowSize, float seconds);
    void Draw(DrawList& list) const;

private:
    struct Panel {
        Ref<Component> owner;
        Pass pass;
    };

    struct DestroyContext {
        void operator()(ImGuiContext* context) const;
    };

    void Open();
    void Close();
    void RunPasses(Faults& faults, Vec2 windowSize);
    void SetTyping(bool isTyping);

    Ui& ui;
    const Fonts& fonts;
    std::vector<Panel> panels;
    GuiInput input;
    std::unique_ptr<ImGuiContext, DestroyContext> context;  ///< Only while a panel shows.
    TexturePtr atlas;
    float pixelsPerUnit = 0;  ///< What the atlas and the style were made for.
    std::string pasted;       ///< Dear ImGui borrows the clipboard's text.
};

}  // namespace engine
