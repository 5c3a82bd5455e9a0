/*
 * Draws a frame in two passes over one window: the 3D scene first, then a flat draw list on top of
 * it. Within that list the immediate layer follows the interface and so covers it.
 */
#include "app/display.h"

#include "art/brand/app_icon.h"

namespace app {
namespace {

constexpr int kIconSize = 128;

}  // namespace

Display::Display(const engine::WindowOptions& options, const engine::Assets& assets, engine::Fonts& fonts)
    : window(options), sceneRenderer(assets), flatRenderer(assets), drawList(fonts) {
    if (!options.offscreen) window.SetIcon(art::MakeAppIcon(kIconSize));
}

void Display::Draw(engine::World& world, engine::Ui& ui, const engine::ImmediateLayer& immediate) {
    // When no scene was drawn, clearing keeps old pixels from showing behind the interface.
    if (!sceneRenderer.Draw(world, window.PixelSize())) flatRenderer.Clear(engine::kBlack);
    drawList.Clear();
    ui.Layout().Draw(drawList);
    immediate.Draw(drawList);
    flatRenderer.Draw(drawList, window.PixelSize());
}

}  // namespace app
