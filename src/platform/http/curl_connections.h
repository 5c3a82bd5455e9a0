#pragma once

#include <curl/curl.h>

#include <set>

#include "engine/core/c_handle.h"

namespace platform {

/// A multi handle and the connections that it keeps alive. For use inside this folder only.
class CurlConnections {
public:
    CurlConnections();
    CurlConnections(const CurlConnections&) = delete;
    CurlConnections& operator=(const CurlConnections&) = delete;

    CURLM* Multi() const { return multi.get(); }
    /// Adds a transfer, on a kept connection only if none of them is known to be closed.
    bool Add(CURL* easy);

private:
    bool AnyClosedByServer() const;

    static int OnOpened(void* self, curl_socket_t socket, curlsocktype purpose);
    static int OnClose(void* self, curl_socket_t socket);

    std::set<curl_socket_t> sockets;  // First, because the multi handle's clean-up closes them.
    engine::CHandle<CURLM, curl_multi_cleanup> multi;
};

}  // namespace platform
