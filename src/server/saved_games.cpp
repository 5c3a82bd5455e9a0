/*
 * Serves an account's saved games over three POST routes: checking the sign-in, reading a game and
 * storing one. ForOwner wraps each handler, so that it runs only once the form's email and
 * password have signed in, and gets the account found. Answers are short texts that begin with a
 * status, followed after a tab by the data if there is any. Files lie in one directory per account
 * id, under names that FileOf derives from the game's name.
 */
#include "server/saved_games.h"

#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "server/files.h"
#include "wire/base64.h"

namespace server {
namespace {

constexpr const char* kDone = "0";
constexpr const char* kRefused = "1";
constexpr const char* kTooLarge = "2";
constexpr std::size_t kNameLimit = 64;
/// The game keeps one saved game; a few more names leave room, while no account can fill the disk.
constexpr std::ptrdiff_t kGamesPerAccount = 4;

/// Room for the encoded bytes and the other fields.
const std::size_t kBodyLimit = wire::EncodedLength(kSavedGameLimit) + 4096;

// Copied into the routes' handlers, but the copies refer to the same Accounts, which must outlive
// the routes.
struct Store {
    Accounts& accounts;
    std::filesystem::path directory;
};

/// Letters, digits, '.', '_' and '-', not starting with '.'. Even so the name only ever reaches the disk in
/// hexadecimal.
bool IsSavedGameName(std::string_view name) {
    // The parameter is an unsigned char because isalnum is undefined for negative values, which
    // bytes above 127 may be as plain char.
    const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; };
    return !name.empty() && name.size() <= kNameLimit && name.front() != '.' &&
           std::ranges::all_of(name, allowed);
}

std::filesystem::path FileOf(const Store& store, const Account& account, std::string_view name) {
    // Two digits a byte, and one place for the terminator sodium writes, which is then removed.
    // For "a.b" the buffer holds 7 and the file is 612e62.sav.
    std::string hex(name.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(name.data()), name.size());
    hex.pop_back();
    return store.directory / std::to_string(account.id) / (hex + ".sav");
}

Credentials CredentialsOf(const Request& request) {
    return {request.form.Text("email"), request.form.Text("password"), request.client};
}

std::string SignIn(const Store&, const Request&, const Account& account) {
    return fmt::format("{}\t{}", kDone, account.email);
}

std::string Open(const Store& store, const Request& request, const Account& account) {
    const std::string name = request.form.Text("name");
    if (!IsSavedGameName(name)) return kRefused;
    // When ReadFile gives nothing, the answer is still kDone with empty contents; kRefused is kept
    // for a bad name or sign-in.
    const std::optional<std::string> bytes = ReadFile(FileOf(store, account, name));
    return fmt::format("{}\t{}", kDone, wire::EncodeBase64(bytes.value_or("")));
}

/// The account's saved games, leaving out any copy still being written.
std::ptrdiff_t CountGames(const std::filesystem::path& directory) {
    // A directory that cannot be opened, such as that of an account that has saved nothing yet,
    // counts as 0.
    std::error_code error;
    std::filesystem::directory_iterator files(directory, error);
    if (error) return 0;
    return std::ranges::count_if(files, [](const std::filesystem::directory_entry& entry) {
        return entry.path().filename().string().front() != '.';
    });
}

std::string Commit(const Store& store, const Request& request, const Account& account) {
    const std::string name = request.form.Text("name");
    if (!IsSavedGameName(name)) return kRefused;
    const std::optional<std::string> bytes = wire::DecodeBase64(request.form.Text("data"));
    if (!bytes) return kRefused;
    // Measured on the decoded bytes; the route's body limit bounds the longer encoded form.
    if (bytes->size() > kSavedGameLimit) return kTooLarge;

    const std::filesystem::path file = FileOf(store, account, name);
    // The limit is for new names only: an account with 4 games can still overwrite any of them,
    // but a fifth name is refused. Checked before the directory is made, so a refusal leaves
    // nothing behind.
    if (!std::filesystem::exists(file) && CountGames(file.parent_path()) >= kGamesPerAccount) return kRefused;
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
    WriteFile(file, *bytes);
    return kDone;
}

/// As the account routes do: `answer` is reached only with the account's password.
Route ForOwner(const Store& store, std::string_view name, std::size_t bodyLimit,
               std::string (*answer)(const Store&, const Request&, const Account&)) {
    // A sign-in expected to be slow goes to the hashing lane, so that it does not hold up the disk
    // work.
    const auto chooseLane = [store](const Request& request) {
        return store.accounts.SignInIsSlow(CredentialsOf(request)) ? Lane::Hashing : Lane::Disk;
    };
    const auto signInAndAnswer = [store, answer](const Request& request) -> std::string {
        const std::optional<Account> account = store.accounts.SignIn(CredentialsOf(request));
        return account ? answer(store, request, *account) : kRefused;
    };
    return {"POST", fmt::format("/project/zentrova/{}.php", name), chooseLane, signInAndAnswer, bodyLimit};
}

}  // namespace

std::vector<Route> SavedGameRoutes(Accounts& accounts, const std::filesystem::path& directory) {
    const Store store{accounts, directory};
    return {
        ForOwner(store, "saved_game_sign_in", Route{}.bodyLimit, SignIn),
        ForOwner(store, "open_saved_game", Route{}.bodyLimit, Open),
        ForOwner(store, "commit_saved_game", kBodyLimit, Commit),
    };
}

}  // namespace server
