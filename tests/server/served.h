/*
 * Runs a real server in a temporary directory and talks to it over HTTPS, with a clock that moves
 * only when the test sets it. Restart replaces the server but keeps the directory, port and
 * client, so a test can see what lasted.
 */
#pragma once

#include <fmt/format.h>

#include <atomic>
#include <optional>

#include "platform/http/curl_http_client.h"
#include "server/server.h"
#include "support/temp_dir.h"

namespace test {

/// A real server on a clock that the test moves, and a client that trusts it.
class Served {
public:
    static constexpr const char* kNoReply = "(no reply)";

    explicit Served(server::ServerOptions wanted = {}) : options(std::move(wanted)) {
        options.dataDirectory = data.Path();
        // The server reads the clock through this object.
        options.clock = [this] { return now.load(); };
        Restart();
    }

    /// On the same port.
    void Restart() {
        // The old server is destroyed before the new one is built, which frees its port and files.
        running.emplace(options);
        options.port = running->Port();
        if (!client) client.emplace(platform::CurlHttpClient::Options{running->CertificateFile()});
    }

    std::future<platform::HttpReply> Send(std::string_view endpoint, std::optional<platform::Form> form) {
        return client->Send(
            {fmt::format("https://127.0.0.1:{}/project/zentrova/{}.php", options.port, endpoint),
             std::move(form)});
    }

    std::string Get(std::string_view endpoint) {
        return Send(endpoint, std::nullopt).get().value_or(kNoReply);
    }
    std::string Post(std::string_view endpoint, platform::Form form) {
        return Send(endpoint, std::move(form)).get().value_or(kNoReply);
    }

    TempDir data;
    // Atomic because the server may read it while a test sets it.
    std::atomic<server::Time> now{std::chrono::sys_days(std::chrono::year(2031) / 3 / 9)};
    server::ServerOptions options;
    std::optional<server::Server> running;
    std::optional<platform::CurlHttpClient> client;
};

}  // namespace test
