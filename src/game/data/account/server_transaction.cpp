/*
 * Changes an account value in three steps: read it from the server, let `decide` derive the new
 * one, store that, and only then `commit` on the device. Transactions on the same value queue up,
 * while those on different values may overlap. The account is compared again after the queue, the
 * read and the update, since a sign-out can happen during each wait.
 */
#include "game/data/account/server_transaction.h"

#include <algorithm>

#include "engine/core/scope_exit.h"

namespace game {
namespace {

using engine::Task;
using Outcome = ServerTransaction::Outcome;
using AccountServerProtocol::ParseValue;
using AccountServerProtocol::Send;

Task<platform::HttpReply> Read(UserDataIndex index) {
    return Send(Helper::URL_GET_USER_DATA, Helper::FormData(false, index, 0));
}

// Only the reply "0" counts as stored. Without a reply the value is read back: if 500 was sent and
// the server now holds 500, the update did arrive.
Task<bool> Store(UserDataIndex index, int value) {
    const platform::HttpReply reply =
        co_await Send(Helper::URL_UPDATE_USER_DATA, Helper::FormData(true, index, value));
    if (reply) co_return *reply == "0";

    // The update may have arrived although its answer did not.
    const platform::HttpReply check = co_await Read(index);
    co_return check.has_value() && ParseValue(*check) == value;
}

}  // namespace

Task<Outcome> TransactionQueue::Run(ServerTransaction transaction) {
    // After a sign-out, nothing of this may touch the next account or the fresh progress.
    const auto accountChanged = [email = StoredAccount::Current().email] {
        return StoredAccount::Current().email != email;
    };

    Line& line = lines.at(static_cast<std::size_t>(transaction.index));
    // With two transactions ahead and none finished, the ticket is 2 and the wait lasts until
    // `finished` reaches 2.
    const int ticket = line.issued++;
    // Runs on every way out, early returns and exceptions included; a ticket left unfinished would
    // block the line for good.
    const engine::ScopeExit leave([&line] { ++line.finished; });
    while (line.finished < ticket) co_await engine::NextFrame();
    if (accountChanged()) co_return Outcome::REFUSED;

    const platform::HttpReply reply = co_await Read(transaction.index);
    if (!reply) co_return Outcome::UNREACHABLE;
    const std::optional<int> serverValue = ParseValue(*reply);
    if (!serverValue || accountChanged()) co_return Outcome::REFUSED;

    const std::optional<int> newValue = transaction.decide(*serverValue);
    if (!newValue) co_return Outcome::DECLINED;
    const bool stored = co_await Store(transaction.index, *newValue);
    if (!stored || accountChanged()) co_return Outcome::REFUSED;

    transaction.commit(*newValue);
    co_return Outcome::STORED;
}

bool TransactionQueue::IsIdle() const {
    return std::ranges::all_of(lines, [](const Line& line) { return line.finished == line.issued; });
}

}  // namespace game
