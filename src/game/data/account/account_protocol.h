#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/routine.h"
#include "game/shell/device_helpers.h"
#include "platform/http/http_client.h"

namespace game {

/// The four values that the server keeps for an account, by their numbers on the wire.
enum class UserDataIndex { BEST_SCORE, GOLD, DIAMOND, TROPHY };

inline constexpr std::string_view kEmailPreference = "player_email";
/// In the protected storage, never among the preferences.
inline constexpr std::string_view kPasswordSecret = "player_password";

/// The account that requests are made for, and the proof that they come from its owner.
struct StoredAccount {
    /// Empty texts where nothing is stored.
    static StoredAccount Current();

    std::string email;
    std::string password;
};

namespace Helper {

/// The form that reads one of the stored account's values, or with `isUpdate` writes `value` to it.
platform::Form FormData(bool isUpdate, UserDataIndex index, int value);

}  // namespace Helper

namespace AccountServerProtocol {

/// Posts a form, or without one makes a GET, and waits for the reply.
engine::Task<platform::HttpReply> Send(Helper::Endpoint endpoint, std::optional<platform::Form> form);

/// The data fields of a record reply; empty when its status is not success.
std::optional<std::vector<std::string>> ParseRecord(std::string_view body);
/// A whole-number field, which may have a sign and white space around it.
std::optional<int> ParseNumber(std::string_view field);
/// The value in the reply to a read; empty when the read was refused or the reply makes no sense.
std::optional<int> ParseValue(std::string_view body);

}  // namespace AccountServerProtocol
}  // namespace game
