/*
 * Builds the forms sent to the account server from the stored account, sends them, and takes its
 * tab-separated replies apart. ParseValue rests on ParseRecord for the status and on ParseNumber
 * for the first field after it.
 */
#include "game/data/account/account_protocol.h"

#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "platform/storage/preferences.h"
#include "platform/storage/protected_storage.h"

namespace game {

StoredAccount StoredAccount::Current() {
    const engine::Services& services = engine::World::Current()->services;
    // A missing password becomes an empty string, so callers get no sign of its absence.
    return {services.Get<platform::Preferences>().GetString(kEmailPreference),
            services.Get<platform::ProtectedStorage>().Read(kPasswordSecret).value_or("")};
}

platform::Form Helper::FormData(bool isUpdate, UserDataIndex index, int value) {
    const StoredAccount account = StoredAccount::Current();
    platform::Form form;
    form.emplace_back("email", account.email);
    // Without an update, the value argument is ignored and its field is left out.
    if (isUpdate) form.emplace_back("value", std::to_string(value));
    form.emplace_back("index", std::to_string(static_cast<int>(index)));
    form.emplace_back("password", account.password);
    return form;
}

namespace AccountServerProtocol {

engine::Task<platform::HttpReply> Send(Helper::Endpoint endpoint, std::optional<platform::Form> form) {
    auto& http = engine::World::Current()->services.Get<platform::HttpClient>();
    auto reply = http.Send({endpoint.Url(), std::move(form)});
    co_return co_await engine::ResultOf(std::move(reply));
}

std::optional<std::vector<std::string>> ParseRecord(std::string_view body) {
    const std::vector<std::string_view> fields = engine::Split(body, '\t');
    // Relies on Split returning at least one piece. "0" alone succeeds with an empty list, while
    // "0\t5" gives "5".
    if (fields.front() != "0") return std::nullopt;
    return std::vector<std::string>(fields.begin() + 1, fields.end());
}

std::optional<int> ParseNumber(std::string_view field) {
    field = engine::Trim(field);
    // "+5" loses its plus, but "+-5" keeps it, so that it is not turned into -5.
    if (field.starts_with('+') && !field.starts_with("+-")) field.remove_prefix(1);
    return engine::ParseNumber<int>(field);
}

std::optional<int> ParseValue(std::string_view body) {
    const auto fields = ParseRecord(body);
    return fields && !fields->empty() ? ParseNumber(fields->front()) : std::nullopt;
}

}  // namespace AccountServerProtocol
}  // namespace game
