#pragma once

#include <array>
#include <functional>
#include <optional>

#include "game/data/account/account_protocol.h"

namespace game {

/// A change of one of the account's values, and what comes with it on this device.
struct ServerTransaction {
    enum class Outcome {
        STORED,
        UNREACHABLE,  ///< The read failed in transport.
        REFUSED,      ///< By the server, at the read or at the update.
        DECLINED,     ///< By `decide`.
    };

    UserDataIndex index;
    /// From the server's value to the one to store; empty declines. It must change nothing.
    std::function<std::optional<int>(int serverValue)> decide;
    /// Called only once the server holds the new value.
    std::function<void(int newValue)> commit;
};

/// Carries transactions out against the stored account. The server takes absolute values, so those on the
/// same value run in the order asked, or one would undo another.
class TransactionQueue {
public:
    /// Await it from a routine that is never stopped: those behind it wait for its end.
    engine::Task<ServerTransaction::Outcome> Run(ServerTransaction transaction);
    bool IsIdle() const;

private:
    struct Line {
        int issued = 0;
        int finished = 0;
    };

    std::array<Line, 4> lines;  ///< By `UserDataIndex`.
};

}  // namespace game
