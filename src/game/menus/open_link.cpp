#include "game/menus/open_link.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"

extern char** environ;

namespace game {
namespace {

/// Handlers that have been started; each is reaped at a later call once it has ended.
std::vector<pid_t>& Started() {
    static std::vector<pid_t> started;
    return started;
}

}  // namespace

void OpenWithDesktop(std::string_view link) {
    // A link that starts like an option would be read as one.
    if (link.empty() || link.front() == '-') {
        engine::LogWarning("Not a link to open: '{}'", link);
        return;
    }
    std::string program = "xdg-open";
    std::string argument(link);
    std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
    std::erase_if(Started(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    pid_t child = 0;
    if (const int failure =
            posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ)) {
        engine::LogWarning("Cannot open {}: {}", argument, std::strerror(failure));
        return;
    }
    Started().push_back(child);
}

}  // namespace game
