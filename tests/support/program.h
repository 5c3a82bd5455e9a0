#pragma once

#include <fmt/format.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/files.h"
#include "support/temp_dir.h"

namespace test {

struct ProgramResult {
    int status = 0;  ///< The shell's: above 128 after a signal.
    std::string output;
    std::string errors;
};

/// Runs a shell command in `home`, which also holds its XDG directories, with the built programs on the path
/// and with neither display nor speakers.
inline ProgramResult RunProgram(const TempDir& home, std::string_view command) {
    const std::string line = fmt::format(
        "cd '{}' && unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR SDL_VIDEODRIVER && export "
        "PATH='{}':\"$PATH\" "
        "XDG_CONFIG_HOME=\"$PWD/config\" XDG_DATA_HOME=\"$PWD/data\" ALSOFT_DRIVERS=null && {} >output "
        "2>errors",
        home.Path().string(), std::filesystem::canonical("/proc/self/exe").parent_path().string(), command);
    const int status = std::system(line.c_str());
    return {WEXITSTATUS(status), engine::ReadFile(home / "output").value_or(""),
            engine::ReadFile(home / "errors").value_or("")};
}

}  // namespace test
