/*
 * Converts leaderboard rows between JSON and RankData and reads the server's rank reply. One table
 * of keys and members drives both directions, so a new column is added there once. A reply passes
 * the account protocol's record parser first, and the first field of that record holds the rows as
 * JSON text.
 */
#include "game/menus/rank_data.h"

#include <nlohmann/json.hpp>

#include "game/data/account/account_protocol.h"
#include "game/shell/json_helper.h"

namespace game {
namespace {

constexpr auto kMembers = std::to_array<std::pair<const char*, std::string RankData::*>>({
    {"rank", &RankData::rank},
    {"username", &RankData::username},
    {"score", &RankData::score},
    {"gold", &RankData::gold},
    {"diamond", &RankData::diamond},
    {"trophy", &RankData::trophy},
});

}  // namespace

void from_json(const nlohmann::json& json, RankData& row) {
    for (const auto& [key, member] : kMembers) row.*member = json.value(key, std::string());
}

void to_json(nlohmann::json& json, const RankData& row) {
    json = nlohmann::json::object();
    for (const auto& [key, member] : kMembers) json[key] = row.*member;
}

std::optional<std::vector<RankData>> ParseRankReply(std::string_view body) {
    const auto fields = AccountServerProtocol::ParseRecord(body);
    if (!fields || fields->empty()) return std::nullopt;
    const std::string& rows = fields->front();
    // The wrapper would also take text that only becomes an object once wrapped, such as `[], "more": 1`.
    const nlohmann::json parsed = nlohmann::json::parse(rows, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    try {
        // The array can still hold a row of the wrong kind, such as [1] or a numeric score;
        // from_json throws for it, and the whole reply is then refused.
        return JsonHelper::FromJson<RankData>(rows);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace game
