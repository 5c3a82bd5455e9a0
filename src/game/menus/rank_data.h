#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One row of the leaderboard, as the server wrote it. Every member is text from the server, so it is drawn
/// literally.
struct RankData {
    std::string rank;
    std::string username;
    std::string score;
    std::string gold;
    std::string diamond;
    std::string trophy;

    bool operator==(const RankData&) const = default;
};

/// A missing member reads as the empty text; a member that is not text, or a row that is not an object,
/// throws `nlohmann::json::exception`.
void from_json(const nlohmann::json& json, RankData& row);
void to_json(nlohmann::json& json, const RankData& row);

/// The rows of a rank reply, in the server's order; empty when the server refused or the rows cannot be
/// read as a JSON array of rows.
std::optional<std::vector<RankData>> ParseRankReply(std::string_view body);

}  // namespace game
