#pragma once

#include <string>
#include <vector>

#include "engine/core/assets.h"

namespace engine {

/// A file of "shaders/", with each `#include "FILE"` line replaced by that file the first time it is named.
class ShaderSource {
public:
    /// Throws `std::runtime_error` when a file is missing.
    ShaderSource(const Assets& assets, const std::string& file);

    /// The whole text, with `defines` after its version line.
    std::string TextWith(const std::string& defines) const;
    /// The file, and the numbers by which a driver's complaints refer to those it includes.
    std::string Title() const;

private:
    void Append(const Assets& assets, const std::string& file);

    std::string version;
    std::string body;
    std::vector<std::string> files;
};

/// "shaders/NAME.vert" and "shaders/NAME.frag".
struct ShaderPair {
    ShaderPair(const Assets& assets, const std::string& name)
        : name(name), vertex(assets, name + ".vert"), fragment(assets, name + ".frag") {}

    std::string name;
    ShaderSource vertex;
    ShaderSource fragment;
};

}  // namespace engine
