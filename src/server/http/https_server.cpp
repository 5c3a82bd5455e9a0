/*
 * Serves a fixed set of routes over HTTPS with libmicrohttpd. The library calls `OnProgress`
 * several times for each request: `Begin` picks the route, the body is gathered in an `Exchange`,
 * and `Dispatch` answers at once or hands the work to a lane. For a lane the connection is
 * suspended, and resuming it makes the library call again, now with a reply to send. The exchange
 * lives from `Begin` to `OnEnded`, and the library's thread and the lane take turns with it, so it
 * needs no lock.
 */
#include "server/http/https_server.h"

#include <microhttpd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "server/log.h"
#include "server/work_queue.h"

namespace server {
namespace {

constexpr unsigned kConnectionLimit = 8192;
constexpr unsigned kConnectionLimitPerAddress = 1024;
constexpr unsigned kIdleSeconds = 60;
// All versions are removed and two put back, so a client that offers nothing above TLS 1.1 fails
// the handshake.
constexpr const char* kTlsPriorities = "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2";

struct Lanes {
    WorkQueue disk{2, 1024};
    WorkQueue hashing{2, 128};  ///< Each thread takes 19 MiB while it works.
};

struct Reply {
    unsigned status = MHD_HTTP_OK;
    std::string text;
};

/// One request on its way. While its connection is suspended it belongs to the lane.
struct Exchange {
    const Route* route = nullptr;
    std::string body;
    Request request;
    // Empty until the request goes to a lane, which is how `OnProgress` tells the end of the body
    // from the call after a resume.
    std::optional<Reply> reply;
};

MHD_Result Send(MHD_Connection* connection, Reply reply) {
    const std::unique_ptr<MHD_Response, decltype(&MHD_destroy_response)> response(
        MHD_create_response_from_buffer(reply.text.size(), reply.text.data(), MHD_RESPMEM_MUST_COPY),
        MHD_destroy_response);
    if (!response) return MHD_NO;
    MHD_add_response_header(response.get(), MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=utf-8");
    MHD_add_response_header(response.get(), MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    return MHD_queue_response(connection, reply.status, response.get());
}

std::size_t AnnouncedLength(MHD_Connection* connection) {
    const char* length =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    // Without the header, as in a chunked request, this gives 0 and the limit is left to
    // `OnProgress`. A number too large to hold becomes the largest value and is refused.
    return length ? std::strtoull(length, nullptr, 10) : 0;
}

Reply Answer(const Route& route, const Request& request) {
    // An exception must not escape into the lane or the library. The client gets a bare 500, and
    // the reason goes to the log alone.
    try {
        return {MHD_HTTP_OK, route.answer(request)};
    } catch (const std::exception& error) {
        Log().error("{} failed: {}", route.path, error.what());
        return {MHD_HTTP_INTERNAL_SERVER_ERROR};
    }
}

}  // namespace

class HttpsServer::Daemon {
public:
    // Requests may arrive before this constructor has returned. The fields that they use are
    // initialised before its body starts the library.
    Daemon(Listener listener, const Certificate& certificate, std::vector<Route> routes)
        : routes(std::move(routes)) {
        // Not epoll: with it, version 0.9.75 spins for as long as any client leaves a handshake unfinished.
        // clang-format off
        handle.reset(MHD_start_daemon(
            MHD_USE_TLS | MHD_USE_POLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr,
            &OnProgress, this,
            MHD_OPTION_NOTIFY_COMPLETED, &OnEnded, nullptr,
            MHD_OPTION_LISTEN_SOCKET, listener.socket.Release(),
            MHD_OPTION_HTTPS_MEM_CERT, certificate.chain.c_str(),
            MHD_OPTION_HTTPS_MEM_KEY, certificate.key.c_str(),
            MHD_OPTION_HTTPS_PRIORITIES, kTlsPriorities,
            MHD_OPTION_CONNECTION_LIMIT, kConnectionLimit,
            MHD_OPTION_PER_IP_CONNECTION_LIMIT, kConnectionLimitPerAddress,
            MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
            MHD_OPTION_END));
        // clang-format on
        if (!handle) throw std::runtime_error("cannot start the HTTPS service");
    }

    /// The library aborts when it is stopped with a connection suspended, so the lanes are emptied first.
    ~Daemon() {
        {
            // `Dispatch` holds the same lock from its test of `stopping` until it has posted, so
            // none can be using the lanes when they are destroyed below.
            const std::scoped_lock lock(dispatching);
            stopping = true;
        }
        lanes.reset();
        handle.reset();
    }

private:
    /// Called for the headers, for each piece of the body, at its end, and again when the lane has answered.
    static MHD_Result OnProgress(void* self, MHD_Connection* connection, const char* path, const char* method,
                                 const char* /*version*/, const char* piece, std::size_t* pieceSize,
                                 void** state) try {
        auto& daemon = *static_cast<Daemon*>(self);
        if (!*state) return daemon.Begin(connection, method, path, *state);

        auto& exchange = *static_cast<Exchange*>(*state);
        // Tested before the piece is appended, so the body never outgrows the route's limit even
        // when the announced length was missing or false.
        if (*pieceSize > 0) {
            // No reply can be sent in the middle of a body: the connection is closed.
            if (exchange.body.size() + *pieceSize > exchange.route->bodyLimit) return MHD_NO;
            // Setting the size to 0 tells the library that the whole piece was taken; it would
            // offer the rest again.
            exchange.body.append(piece, std::exchange(*pieceSize, 0));
            return MHD_YES;
        }
        return exchange.reply ? Send(connection, std::move(*exchange.reply))
                              : daemon.Dispatch(connection, exchange);
    } catch (const std::exception& error) {
        Log().error("a request was dropped: {}", error.what());
        return MHD_NO;
    }

    static void OnEnded(void* /*self*/, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
        // Runs for broken connections too. A request that `Begin` refused has no exchange, and
        // deleting null does nothing.
        delete static_cast<Exchange*>(std::exchange(*state, nullptr));
    }

    MHD_Result Begin(MHD_Connection* connection, std::string_view method, std::string_view path,
                     void*& state) {
        const auto route = std::ranges::find(routes, path, &Route::path);
        if (route == routes.end()) return Send(connection, {MHD_HTTP_NOT_FOUND});
        if (route->method != method) return Send(connection, {MHD_HTTP_METHOD_NOT_ALLOWED});
        // Refused on the headers alone, while a reply can still be sent.
        if (AnnouncedLength(connection) > route->bodyLimit)
            return Send(connection, {MHD_HTTP_CONTENT_TOO_LARGE});
        // The pointer stays good because `routes` is const and outlives every request.
        state = new Exchange{.route = &*route};
        return MHD_YES;
    }

    MHD_Result Dispatch(MHD_Connection* connection, Exchange& exchange) {
        const auto* peer = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        exchange.request = {Form(exchange.body), ClientOf(*peer->client_addr)};
        const Lane lane = exchange.route->lane(exchange.request);
        // This runs on the library's own thread and holds up the other connections, so a quick
        // route must not wait for anything.
        if (lane == Lane::Quick) return Send(connection, Answer(*exchange.route, exchange.request));

        const std::scoped_lock lock(dispatching);
        if (stopping) return MHD_NO;
        // Set before the work is posted, since a lane may start at once. It is what the client
        // gets if the queue is full or the server begins to stop; otherwise the lane overwrites
        // it.
        exchange.reply = Reply{MHD_HTTP_SERVICE_UNAVAILABLE};
        // Suspended before posting, or a fast lane could resume a connection that is not suspended
        // yet. The suspension also keeps `exchange` alive for the reference that the job holds.
        MHD_suspend_connection(connection);
        WorkQueue& queue = lane == Lane::Disk ? lanes->disk : lanes->hashing;
        const bool posted = queue.Post([this, connection, &exchange] {
            // A job still waiting when the server stops skips its work but must resume its
            // connection all the same.
            if (!stopping) exchange.reply = Answer(*exchange.route, exchange.request);
            // Nothing may touch `exchange` after this, because the library's thread can send the
            // reply and delete it at once.
            MHD_resume_connection(connection);
        });
        if (!posted) MHD_resume_connection(connection);
        return MHD_YES;
    }

    const std::vector<Route> routes;
    std::mutex dispatching;
    // Atomic because the lanes read it without the lock.
    std::atomic<bool> stopping = false;
    std::unique_ptr<Lanes> lanes = std::make_unique<Lanes>();
    std::unique_ptr<MHD_Daemon, decltype(&MHD_stop_daemon)> handle{nullptr, MHD_stop_daemon};
};

HttpsServer::HttpsServer(Listener listener, const Certificate& certificate, std::vector<Route> routes)
    : daemon(std::make_unique<Daemon>(std::move(listener), certificate, std::move(routes))) {}

// Defined here because deleting a `Daemon` needs the complete type.
HttpsServer::~HttpsServer() = default;

}  // namespace server
