#pragma once

#include <memory>
#include <vector>

#include "server/http/certificate.h"
#include "server/http/listener.h"
#include "server/http/route.h"

namespace server {

/// Serves a table of routes while it lives. One thread tends every connection; the answers are worked out on
/// the routes' lanes, and a full lane answers status 503.
class HttpsServer {
public:
    HttpsServer(Listener listener, const Certificate& certificate, std::vector<Route> routes);
    /// Waits for the answers being worked out, and drops the requests that have not been started.
    ~HttpsServer();

private:
    class Daemon;
    std::unique_ptr<Daemon> daemon;
};

}  // namespace server
