#include "platform/http/curl_connections.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace platform {
namespace {

// A request is not repeated, so none should go out on a connection that a server or a router is about to
// drop.
constexpr long kLongestIdleSeconds = 4;

}  // namespace

CurlConnections::CurlConnections() {
    static const CURLcode kStarted = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (kStarted == CURLE_OK) multi.reset(curl_multi_init());
    if (!multi) throw std::runtime_error("cannot start libcurl");
}

bool CurlConnections::Add(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &OnOpened);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &OnClose);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, kLongestIdleSeconds);
    // libcurl takes an unread TLS goodbye for a sign of life, and counts on repeating the request.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, static_cast<long>(AnyClosedByServer()));
    return curl_multi_add_handle(multi.get(), easy) == CURLM_OK;
}

bool CurlConnections::AnyClosedByServer() const {
    return std::ranges::any_of(sockets, [](curl_socket_t socket) {
        pollfd state{.fd = socket, .events = POLLRDHUP};
        return poll(&state, 1, 0) != 0;
    });
}

int CurlConnections::OnOpened(void* self, curl_socket_t socket, curlsocktype /*purpose*/) {
    static_cast<CurlConnections*>(self)->sockets.insert(socket);
    return CURL_SOCKOPT_OK;
}

int CurlConnections::OnClose(void* self, curl_socket_t socket) {
    static_cast<CurlConnections*>(self)->sockets.erase(socket);
    return close(socket);
}

}  // namespace platform
