/*
 * Accepts TCP clients on a thread of its own and couples each to a new connection to the server,
 * carrying bytes both ways until both directions have ended or a socket fails. Run builds the poll
 * list from the state of each Stream, and Service moves the data once poll returns. The
 * connections live in Run alone, so they need no lock. Stop sets the flag before it signals, so
 * that the loop finds it set when it wakes.
 */
#include "netproxy/stream_relay.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <list>
#include <vector>

namespace netproxy {

namespace {

/// Held for one way before reading from its source waits.
constexpr std::size_t kMostPending = 256 << 10;
constexpr std::size_t kReadSize = 16 << 10;
constexpr int kIdleWaitMs = 1000;

/// Bytes going one way: read from one socket, not yet written to the other.
struct Stream {
    // Grows at the back while `written` moves along from the front; written bytes stay until the
    // whole buffer has drained.
    std::vector<char> pending;
    std::size_t written = 0;
    bool ended = false;  ///< The source closed its side.
    bool shut = false;   ///< The end has been passed on.

    bool Drained() const { return written == pending.size(); }
};

struct Connection {
    Socket client;
    Socket server;
    bool connecting = true;
    Stream up;    ///< Client to server.
    Stream down;  ///< Server to client.
    bool broken = false;

    bool Finished() const { return broken || (up.shut && down.shut); }
};

/// Reads what `from` has, if there is room.
void Read(int from, Stream& stream, Connection& connection) {
    // Only unwritten bytes count towards the limit: with 300 KB held and 100 KB of them written,
    // 200 KB wait and reading goes on. At the limit the source has to wait until the sink takes
    // some.
    if (stream.ended || stream.pending.size() - stream.written >= kMostPending) return;
    if (stream.Drained()) {
        stream.pending.clear();
        stream.written = 0;
    }
    const std::size_t before = stream.pending.size();
    stream.pending.resize(before + kReadSize);
    const auto size = recv(from, stream.pending.data() + before, kReadSize, 0);
    // A failed recv returns -1; taken as 0, it just drops the room added above and leaves the
    // older bytes alone.
    stream.pending.resize(before + std::max<ssize_t>(size, 0));
    if (size == 0) stream.ended = true;
    if (size < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) connection.broken = true;
}

/// Writes what is pending to `to`, and passes the end on once all of it is written.
void Write(int to, Stream& stream, Connection& connection) {
    if (!stream.Drained()) {
        // Without MSG_NOSIGNAL, writing to a peer that has gone would raise SIGPIPE, which by
        // default ends the process.
        const auto size = send(to, stream.pending.data() + stream.written,
                               stream.pending.size() - stream.written, MSG_NOSIGNAL);
        if (size > 0) stream.written += size;
        if (size < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) connection.broken = true;
    }
    // Closes one direction only, so a client that has finished sending still gets the rest of its
    // reply.
    if (stream.ended && stream.Drained() && !stream.shut) {
        shutdown(to, SHUT_WR);
        stream.shut = true;
    }
}

// Asks for POLLOUT only while something waits to be written or a connect is under way; an idle
// socket is nearly always writable and would keep poll from sleeping.
short Wanted(const Stream& source, const Stream& sink, bool connecting) {
    short events = 0;
    if (!source.ended && source.pending.size() - source.written < kMostPending) events |= POLLIN;
    if (connecting || !sink.Drained()) events |= POLLOUT;
    return events;
}

void Service(Connection& connection, short clientEvents, short serverEvents) {
    if (connection.connecting) {
        // A pending connect shows its outcome as an event on the server's socket, and SO_ERROR
        // then tells success, 0, from failure.
        if (serverEvents == 0) return;
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(connection.server.Get(), SOL_SOCKET, SO_ERROR, &error, &length);
        connection.connecting = false;
        connection.broken = error != 0;
        if (connection.broken) return;
    }
    if ((clientEvents | serverEvents) & (POLLERR | POLLNVAL)) connection.broken = true;
    if (clientEvents & (POLLIN | POLLHUP)) Read(connection.client.Get(), connection.up, connection);
    if (serverEvents & (POLLIN | POLLHUP)) Read(connection.server.Get(), connection.down, connection);
    Write(connection.server.Get(), connection.up, connection);
    Write(connection.client.Get(), connection.down, connection);
}

}  // namespace

// Members are initialised in the order of their declaration and `thread` is the last, so Run finds
// all the others ready.
StreamRelay::StreamRelay(Socket listening, Address server)
    : listening(std::move(listening)), server(server), thread([this] { Run(); }) {}

StreamRelay::~StreamRelay() { Stop(); }

void StreamRelay::Stop() {
    if (!thread.joinable()) return;
    stopping = true;
    wake.Signal();
    thread.join();
    listening = Socket();
}

void StreamRelay::Run() {
    std::list<Connection> connections;
    std::vector<pollfd> watched;
    while (!stopping) {
        watched.assign({{wake.Get(), POLLIN, 0}, {listening.Get(), POLLIN, 0}});
        for (const Connection& connection : connections) {
            const short clientEvents =
                connection.connecting ? 0 : Wanted(connection.up, connection.down, false);
            watched.push_back({connection.client.Get(), clientEvents, 0});
            watched.push_back(
                {connection.server.Get(), Wanted(connection.down, connection.up, connection.connecting), 0});
        }
        if (poll(watched.data(), watched.size(), kIdleWaitMs) <= 0) continue;

        auto connection = connections.begin();
        // Entries 0 and 1 are the wake and the listener; connection n has its client at 2 + 2n and
        // its server at 3 + 2n. Connections are removed and added only after this walk, or the
        // pairs would no longer line up.
        for (std::size_t i = 2; i < watched.size(); i += 2, ++connection) {
            Service(*connection, watched[i].revents, watched[i + 1].revents);
        }
        connections.remove_if([](const Connection& each) { return each.Finished(); });

        if (watched[1].revents == 0) continue;
        // Accepts even when full: the client is then closed on leaving the scope, instead of
        // waiting in the backlog and waking poll again and again.
        Socket client(accept4(listening.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!client || connections.size() >= kMostConnections) continue;
        try {
            connections.push_back({std::move(client), Connect(server, SOCK_STREAM)});
        } catch (const std::runtime_error&) {
            // The client sees its connection closed, as it would if the server were down.
        }
    }
}

}  // namespace netproxy
