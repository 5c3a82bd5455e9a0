#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

/// JSON arrays of records, for any `T` with `from_json` and `to_json`. Text that is not such an array throws
/// `nlohmann::json::exception`.
namespace game::JsonHelper {

/// Makes an object of a bare array, under the name "items".
inline std::string WrapArray(std::string_view jsonArray) {
    return "{ \"items\": " + std::string(jsonArray) + "}";
}

template <class T>
std::vector<T> FromJsonWrapped(std::string_view jsonObject) {
    return nlohmann::json::parse(jsonObject).at("items").get<std::vector<T>>();
}

template <class T>
std::vector<T> FromJson(std::string_view jsonArray) {
    return FromJsonWrapped<T>(WrapArray(jsonArray));
}

/// Writes the wrapped form.
template <class T>
std::string ToJson(const std::vector<T>& items, bool prettyPrint = false) {
    return nlohmann::json{{"items", items}}.dump(prettyPrint ? 4 : -1);
}

}  // namespace game::JsonHelper
