#pragma once

#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// Names and values, sent in this order.
using Form = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string url;
    std::optional<Form> form;  ///< Makes it a POST; without one it is a GET.
};

/// The reply's body. Empty after a transport failure: a network error, a time-out or a status of 400 or more.
using HttpReply = std::optional<std::string>;

/// Sends requests in the background.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    /// The future always becomes ready, and may be dropped. A request is never repeated.
    virtual std::future<HttpReply> Send(HttpRequest request) = 0;
    /// Blocks until every request has ended, for a simulated clock that must not outrun the network.
    virtual void WaitUntilIdle() = 0;
};

}  // namespace platform
