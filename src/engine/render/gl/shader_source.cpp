/*
 * Flattens a shader file and its includes into one body by recursion, and keeps the `#version`
 * line apart so that `TextWith` can put it ahead of the defines. `files` lists each file once, in
 * the order they are first met. A file's index there is its number in the `#line` directives and
 * in `Title`.
 */
#include "engine/render/gl/shader_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::string_view kInclude = "#include \"";

}  // namespace

ShaderSource::ShaderSource(const Assets& assets, const std::string& file) { Append(assets, file); }

std::string ShaderSource::TextWith(const std::string& defines) const {
    return version + '\n' + defines + body;
}

std::string ShaderSource::Title() const {
    std::string title = "shaders/" + files.front();
    for (std::size_t i = 1; i < files.size(); ++i) title += fmt::format(", {} = {}", i, files[i]);
    return title;
}

void ShaderSource::Append(const Assets& assets, const std::string& file) {
    if (std::ranges::find(files, file) != files.end()) return;
    const auto text = assets.Read("shaders/" + file);
    if (!text) throw std::runtime_error(fmt::format("shaders/{}: the file is missing", file));

    const std::size_t fileNumber = files.size();
    // Listed before its lines are read, so that files which include each other end at the check
    // above.
    files.push_back(file);
    body += fmt::format("#line 1 {}\n", fileNumber);
    std::istringstream lines(*text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.starts_with("#version")) {
            version = line;
        } else if (line.starts_with(kInclude)) {
            Append(assets, line.substr(kInclude.size(), line.rfind('"') - kInclude.size()));
            body += fmt::format("#line {} {}", number + 1, fileNumber);
        } else {
            body += line;
        }
        // A `#version` line leaves an empty line here, which keeps the count right.
        body += '\n';
    }
}

}  // namespace engine
