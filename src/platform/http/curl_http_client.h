#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/http/http_client.h"

namespace platform {

/// HTTPS only, with the certificate and the host name always checked and no redirect followed. Requests run
/// side by side on one thread, which the first of them starts. Call it from one thread.
class CurlHttpClient final : public HttpClient {
public:
    struct Options {
        std::filesystem::path trustedCertificate;  ///< A PEM file, trusted in place of the system's when set.
        std::chrono::milliseconds timeout = std::chrono::seconds(15);  ///< For a whole request.
    };

    explicit CurlHttpClient(Options options);
    /// Does not wait for the network: requests in flight end as failures.
    ~CurlHttpClient() override;

    std::future<HttpReply> Send(HttpRequest request) override;
    void WaitUntilIdle() override;

private:
    class Worker;

    Options options;
    std::unique_ptr<Worker> worker;
};

}  // namespace platform
