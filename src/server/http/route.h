#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// The fields of an application/x-www-form-urlencoded body. They may hold any bytes.
class Form {
public:
    Form() = default;
    explicit Form(std::string_view body);

    /// Empty when the field is missing.
    std::string Text(std::string_view name) const;
    /// Empty unless the field is a decimal number from 0 to `highest`.
    std::optional<int> Number(std::string_view name, int highest) const;

private:
    std::map<std::string, std::string, std::less<>> fields;
};

struct Request {
    Form form;
    std::string client;  ///< Its IPv4 address, or its IPv6 /64 network, as opaque bytes.
};

/// Each lane has threads of its own, so that a request never waits behind a slower kind.
enum class Lane {
    Quick,  ///< The network thread itself: for microseconds of work.
    Disk,
    Hashing,
};

struct Route {
    std::string method;
    std::string path;
    /// Runs on the network thread, so it must not block.
    std::function<Lane(const Request&)> lane;
    /// Runs on that lane and gives the reply's text. An exception is logged and becomes status 500.
    std::function<std::string(const Request&)> answer;
    std::size_t bodyLimit = 8192;  ///< Bytes.
};

}  // namespace server
