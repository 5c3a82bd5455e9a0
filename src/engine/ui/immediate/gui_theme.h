#pragma once

#include <filesystem>

#include "engine/core/data_node.h"
#include "engine/render/texture.h"

namespace engine {

/// Styles the current Dear ImGui context with the interface's `theme` at a scale, and returns its new font
/// atlas. Call it between frames.
TexturePtr ApplyGuiTheme(const DataNode& theme, const std::filesystem::path& font, float pixelsPerUnit);

}  // namespace engine
