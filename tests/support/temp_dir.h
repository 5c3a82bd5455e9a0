#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "playtest/temporary_directory.h"

namespace test {

/// An empty folder that is removed with everything in it.
class TempDir : public playtest::TemporaryDirectory {
public:
    std::filesystem::path operator/(const std::filesystem::path& name) const { return Path() / name; }

    /// Makes a file, and the folders above it.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const {
        std::filesystem::create_directories((Path() / name).parent_path());
        std::ofstream(Path() / name, std::ios::binary) << bytes;
        return Path() / name;
    }
};

}  // namespace test
