#pragma once

#include <curl/curl.h>

#include <array>

#include "engine/core/c_handle.h"
#include "platform/http/curl_connections.h"
#include "platform/http/curl_http_client.h"

namespace platform {

/// One request of CurlHttpClient, from its options to its reply. For use inside this folder only.
class CurlTransfer {
public:
    CurlTransfer(const HttpRequest& request, const CurlHttpClient::Options& options);
    /// One that was never finished ends as a failure.
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    std::future<HttpReply> Reply() { return promise.get_future(); }
    /// The connections must outlive this. False when it has failed already.
    bool Start(CurlConnections& connections);
    bool Is(const CURL* handle) const { return easy.get() == handle; }
    /// Logs a failure. The reply is delivered on destruction.
    void Finish(CURLcode result);

private:
    void Set(CURLoption option, auto value);
    void SetSecurity(const CurlHttpClient::Options& options);

    static std::size_t OnData(char* bytes, std::size_t size, std::size_t count, void* self);
    static int OnAboutToSend(void* self, char*, char*, int, int);

    std::string url;
    std::string body;
    std::array<char, CURL_ERROR_SIZE> curlError{};
    const char* ownError = nullptr;  ///< Why a callback broke the transfer off.
    bool wasSent = false;
    CURLcode setUpResult = CURLE_OK;
    HttpReply reply;
    std::promise<HttpReply> promise;
    CURLM* multi = nullptr;
    engine::CHandle<CURL, curl_easy_cleanup> easy{curl_easy_init()};
};

}  // namespace platform
