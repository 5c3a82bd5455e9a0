#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct PlayGamesConfiguration {
    bool enableSavedGames = false;
    bool requestEmail = false;
};

/// One opened saved game, to read or to commit. It says nothing of its bytes until it is read.
struct SavedGame {
    std::string name;
};

/// What a commit changes besides the bytes; empty fields stay as they were.
struct SavedGameMetadataUpdate {
    std::optional<std::string> description;
    std::optional<std::string> coverImagePng;
    std::optional<long long> playedTimeMilliseconds;
};

enum class SavedGameStatus {
    Success,
    NotAuthenticated,
    NetworkError,
    Refused,  ///< By the service: a wrong name, a stranger's game, or too many bytes.
};

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolution { UseLongestPlaytime, UseMostRecentlySaved };

/// A play-games service: a signed-in user with an e-mail address and saved games kept by name.
///
/// Every answer is a callback that runs inside `DeliverAnswers`, so on whichever thread calls that: the game
/// calls it once a frame from the main loop. A callback holds on to nothing of the caller's; one whose owner
/// may go should check a weak reference first.
class PlayGamesClient {
public:
    using Done = std::function<void(bool success)>;
    using Opened = std::function<void(SavedGameStatus, SavedGame)>;
    using Read = std::function<void(SavedGameStatus, std::string bytes)>;

    static constexpr std::size_t kMaxSavedGameBytes = 1U << 20;

    virtual ~PlayGamesClient() = default;

    virtual void Initialize(const PlayGamesConfiguration& configuration) = 0;
    virtual void SetDebugLog(bool enabled) = 0;

    virtual void Authenticate(Done done) = 0;
    virtual bool IsAuthenticated() const = 0;
    /// Empty unless signed in with the e-mail address requested.
    virtual std::string UserEmail() const = 0;
    virtual void SignOut() = 0;

    /// A game that was never committed opens empty.
    virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                     ConflictResolution resolution, Opened done) = 0;
    virtual void ReadBinaryData(const SavedGame& game, Read done) = 0;
    /// Replaces the game's bytes whole: a failure leaves the earlier ones.
    virtual void CommitUpdate(const SavedGame& game, const SavedGameMetadataUpdate& update, std::string bytes,
                              Opened done) = 0;

    /// Runs the callbacks whose answers have come.
    virtual void DeliverAnswers() = 0;
};

}  // namespace platform
