/*
 * Reads whole files and writes them so that a reader finds either the old content or the new,
 * never a part. `WriteFile` fills a temporary file and renames it over the target as its last
 * step.
 */
#include "server/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "server/descriptor.h"

namespace server {
namespace {

std::system_error WriteError(const std::filesystem::path& file) {
    // Copied first, since building the message may change `errno`.
    const int reason = errno;
    return {reason, std::generic_category(), "cannot write " + file.string()};
}

bool WriteAll(const Descriptor& output, std::string_view bytes) {
    while (!bytes.empty()) {
        // `write` may take fewer bytes than it was given, so the loop goes on with the rest.
        const ssize_t written = write(output.Get(), bytes.data(), bytes.size());
        if (written < 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    const std::ifstream input(file, std::ios::binary);
    if (!input) return {};
    std::ostringstream bytes;
    bytes << input.rdbuf();
    return std::move(bytes).str();
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes,
               std::filesystem::perms permissions) {
    // In the target's own directory, because `rename` cannot cross file systems.
    std::string temporary = file.parent_path() / ".writing-XXXXXX";
    const Descriptor output(mkostemp(temporary.data(), O_CLOEXEC));
    if (!output) throw WriteError(file);
    // `mkostemp` makes the file owner-only, and its mode and content are settled before the new
    // name shows them. Renaming earlier could leave a partial file after a crash.
    if (!WriteAll(output, bytes) || fchmod(output.Get(), static_cast<mode_t>(permissions)) != 0 ||
        fsync(output.Get()) != 0 || rename(temporary.c_str(), file.c_str()) != 0) {
        // `unlink` may overwrite the reason that is to be reported.
        const int reason = errno;
        unlink(temporary.c_str());
        errno = reason;
        throw WriteError(file);
    }
}

void CreatePrivateFile(const std::filesystem::path& file) {
    // Closing a file drops this process's locks on it, so one that exists is not even opened.
    const Descriptor made(open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!made && errno != EEXIST) throw WriteError(file);
}

}  // namespace server
