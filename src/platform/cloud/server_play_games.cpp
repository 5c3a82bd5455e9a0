/*
 * Keeps a user's saved games on a web server by posting forms and turning each text reply into a
 * callback. Posted requests wait in `pending` and answers known at once wait in `ready`;
 * `DeliverAnswers` empties both, so no callback runs inside the call that asked. Opening a game
 * downloads its bytes into `opened`, which serves reads and which a commit needs and then
 * refreshes. Each request remembers the `session` it was made in, and a changed number turns its
 * answer into a failure. `Initialize` must come before `Authenticate`, which must succeed before a
 * game is opened.
 */
#include "platform/cloud/server_play_games.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "wire/base64.h"

namespace platform {
namespace {

/// The text after "0" and a TAB; empty for any other reply.
std::optional<std::string> RecordOf(const HttpReply& reply) {
    // "0", TAB, "abc" gives "abc". "0" and a TAB alone give an empty text, which is still a
    // record, unlike the empty optional.
    if (!reply || !reply->starts_with("0\t")) return {};
    return reply->substr(2);
}

// For requests that have already failed: any reply that gets here was not the one hoped for, so it
// counts as a refusal.
SavedGameStatus StatusOf(const HttpReply& reply) {
    return reply ? SavedGameStatus::Refused : SavedGameStatus::NetworkError;
}

}  // namespace

ServerPlayGames::ServerPlayGames(HttpClient& http, Preferences& preferences, ProtectedStorage& secrets,
                                 Options options)
    : http(http), preferences(preferences), secrets(secrets), options(std::move(options)) {}

void ServerPlayGames::Initialize(const PlayGamesConfiguration& chosen) {
    configuration = chosen;
    initialized = true;
}

void ServerPlayGames::Authenticate(Done done) {
    if (!initialized) return AnswerLater([done] { done(false); });
    std::string email = preferences.GetString(options.emailPreference);
    std::string password = secrets.Read(options.passwordSecret).value_or("");
    if (email.empty() || password.empty()) return AnswerLater([done] { done(false); });

    Form form{{"email", email}, {"password", password}};
    // Signing in also raises the number, so of two sign-ins under way only the later can succeed.
    const int asked = ++session;
    Post("saved_game_sign_in", std::move(form), [this, done, asked, email, password](const HttpReply& reply) {
        const std::optional<std::string> registered = RecordOf(reply);
        // An empty address counts as a failure, since an empty `userEmail` means signed out.
        if (asked != session || !registered || registered->empty()) return done(false);
        userEmail = *registered;
        accountEmail = email;
        accountPassword = password;
        done(true);
    });
}

void ServerPlayGames::SignOut() {
    // Answers still on their way now find another number, so they cannot bring back what is
    // cleared here.
    ++session;
    userEmail.clear();
    accountEmail.clear();
    accountPassword.clear();
    opened.clear();
}

void ServerPlayGames::OpenWithAutomaticConflictResolution(const std::string& name, DataSource,
                                                          ConflictResolution, Opened done) {
    if (!IsAuthenticated() || !configuration.enableSavedGames) {
        return AnswerLater([done, name] { done(SavedGameStatus::NotAuthenticated, {name}); });
    }
    Form form = Proof();
    form.emplace_back("name", name);
    const int asked = session;
    Post("open_saved_game", std::move(form), [this, done, name, asked](const HttpReply& reply) {
        // Checked before `opened` is touched, or the bytes of an account since signed out would
        // land in it.
        if (asked != session) return done(SavedGameStatus::NotAuthenticated, {name});
        const std::optional<std::string> record = RecordOf(reply);
        const std::optional<std::string> bytes = record ? wire::DecodeBase64(*record) : std::nullopt;
        // No reply gives `NetworkError`; another code, or a record that does not decode, gives
        // `Refused`.
        if (!bytes) return done(StatusOf(reply), {name});
        // Opening a name again replaces its copy, so the searches by name never meet an older one.
        std::erase_if(opened, [&](const Opening& game) { return game.name == name; });
        opened.push_back({name, *bytes});
        done(SavedGameStatus::Success, {name});
    });
}

// Needs no request. The bytes are copied at the time of asking, so a later open or commit does not
// change this answer.
void ServerPlayGames::ReadBinaryData(const SavedGame& game, Read done) {
    const auto found = std::ranges::find(opened, game.name, &Opening::name);
    if (!IsAuthenticated() || found == opened.end()) {
        return AnswerLater([done] { done(SavedGameStatus::NotAuthenticated, ""); });
    }
    // A sign-out before the answer is delivered takes the bytes with it.
    AnswerLater([this, done, asked = session, bytes = found->bytes] {
        if (asked != session) return done(SavedGameStatus::NotAuthenticated, "");
        done(SavedGameStatus::Success, bytes);
    });
}

void ServerPlayGames::CommitUpdate(const SavedGame& game, const SavedGameMetadataUpdate&, std::string bytes,
                                   Opened done) {
    const bool isOpen = std::ranges::find(opened, game.name, &Opening::name) != opened.end();
    if (!IsAuthenticated() || !isOpen) {
        return AnswerLater([done, game] { done(SavedGameStatus::NotAuthenticated, game); });
    }
    // The service would refuse it only after the whole upload.
    if (bytes.size() > kMaxSavedGameBytes)
        return AnswerLater([done, game] { done(SavedGameStatus::Refused, game); });
    Form form = Proof();
    form.emplace_back("name", game.name);
    // The limit above is on the raw bytes; as base64 they grow by a third, so a full 1048576
    // become about 1.4 million characters.
    form.emplace_back("data", wire::EncodeBase64(bytes));
    const int asked = session;
    Post("commit_saved_game", std::move(form),
         [this, done, game, asked, bytes = std::move(bytes)](const HttpReply& reply) {
             if (asked != session) return done(SavedGameStatus::NotAuthenticated, game);
             // Success here is a bare "0" with no TAB, so `RecordOf` would not recognise it. A
             // missing reply also differs from "0" and ends as `NetworkError`.
             if (reply != "0") return done(StatusOf(reply), game);
             // The local copy changes only once the server has accepted, so after a failure a read
             // still gives the earlier bytes.
             for (Opening& copy : opened) {
                 if (copy.name == game.name) copy.bytes = bytes;
             }
             done(SavedGameStatus::Success, game);
         });
}

// Takes all that is due out of both lists before running any callback, because a callback may add
// to them and so invalidate an iterator.
void ServerPlayGames::DeliverAnswers() {
    // An answer may ask for more, which then waits for the next call.
    std::vector<std::function<void()>> now = std::exchange(ready, {});
    std::vector<Pending> arrived;
    for (auto it = pending.begin(); it != pending.end();) {
        // A slow request does not hold up later ones; those that arrive together keep the order
        // they were asked in.
        if (engine::IsReady(it->reply)) {
            arrived.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& answer : now) answer();
    for (Pending& answer : arrived) {
        const HttpReply reply = answer.reply.get();
        if (debugLog) engine::LogInfo("[PlayGames] A request was {}.", reply ? "answered" : "not answered");
        answer.then(reply);
    }
}

void ServerPlayGames::Post(std::string_view page, Form form, Then then) {
    std::string url = options.serverAddress + "/project/zentrova/" + std::string(page) + ".php";
    pending.push_back({http.Send({std::move(url), std::move(form)}), std::move(then)});
}

// Uses the account as it was at sign-in, so a preference changed since then has no effect until
// the next one.
Form ServerPlayGames::Proof() const { return {{"email", accountEmail}, {"password", accountPassword}}; }

void ServerPlayGames::AnswerLater(std::function<void()> answer) { ready.push_back(std::move(answer)); }

}  // namespace platform
