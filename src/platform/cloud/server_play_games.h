#pragma once

#include <future>
#include <string>
#include <vector>

#include "platform/cloud/play_games_client.h"
#include "platform/http/http_client.h"
#include "platform/storage/preferences.h"
#include "platform/storage/protected_storage.h"

namespace platform {

/// The play-games service as the game's own server offers it. The desktop has no play-games identity of its
/// own, so signing in uses the game account stored on this device, and the user's e-mail address is the one
/// the server has for that account. The account's password goes only to `serverAddress`, with each request.
///
/// A single copy is kept for each name, so there is never a conflict to resolve; the data source and
/// resolution are accepted as asked.
class ServerPlayGames final : public PlayGamesClient {
public:
    struct Options {
        std::string serverAddress;  ///< Such as "https://127.0.0.1:4000".
        std::string emailPreference;
        std::string passwordSecret;  ///< In the protected storage.
    };

    /// All three must outlive the client.
    ServerPlayGames(HttpClient& http, Preferences& preferences, ProtectedStorage& secrets, Options options);

    void Initialize(const PlayGamesConfiguration& configuration) override;
    void SetDebugLog(bool enabled) override { debugLog = enabled; }

    void Authenticate(Done done) override;
    bool IsAuthenticated() const override { return !userEmail.empty(); }
    std::string UserEmail() const override { return configuration.requestEmail ? userEmail : ""; }
    void SignOut() override;

    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                             ConflictResolution resolution, Opened done) override;
    void ReadBinaryData(const SavedGame& game, Read done) override;
    void CommitUpdate(const SavedGame& game, const SavedGameMetadataUpdate& update, std::string bytes,
                      Opened done) override;

    void DeliverAnswers() override;

private:
    using Then = std::function<void(const HttpReply&)>;
    struct Pending {
        std::future<HttpReply> reply;
        Then then;
    };
    struct Opening {
        std::string name;
        std::string bytes;
    };

    void Post(std::string_view page, Form form, Then then);
    Form Proof() const;
    /// Answers at the next `DeliverAnswers`, as every answer does.
    void AnswerLater(std::function<void()> answer);

    HttpClient& http;
    Preferences& preferences;
    ProtectedStorage& secrets;
    Options options;
    PlayGamesConfiguration configuration;
    bool initialized = false;
    bool debugLog = true;

    std::string userEmail;  ///< Empty while signed out.
    std::string accountEmail;
    std::string accountPassword;
    /// Raised at each sign-out, so that an answer to a request made before it is ignored.
    int session = 0;
    std::vector<Opening> opened;  ///< The bytes of the games opened and not yet read.
    std::vector<Pending> pending;
    std::vector<std::function<void()>> ready;
};

}  // namespace platform
