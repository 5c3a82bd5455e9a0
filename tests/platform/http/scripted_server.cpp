/*
 * Implements two loopback servers: one that takes connections without a word, and one that answers
 * HTTPS requests from a script. The scripted server's thread accepts a connection, performs the
 * handshake, then reads and answers requests until either side ends it, and only then accepts
 * another. Shutting down the inherited listener is what ends that thread.
 */
#include "platform/http/scripted_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <optional>

#include "server/http/certificate.h"

namespace test {
namespace {

// Reads up to the blank line, then as many bytes as Content-Length gives, or none without that
// header. Gives nullopt if the connection ends first.
std::optional<std::string> ReadRequest(gnutls_session_t tls) {
    std::string request;
    const auto readByte = [&] {
        // Appends a zero byte and receives straight into it. After a failure the spare byte does
        // not matter, as the request is dropped.
        return gnutls_record_recv(tls, &*request.insert(request.end(), '\0'), 1) == 1;
    };
    while (!request.ends_with("\r\n\r\n")) {
        if (!readByte()) return std::nullopt;
    }
    constexpr std::string_view kLength = "Content-Length: ";
    const auto header = request.find(kLength);
    int left = header == std::string::npos ? 0 : std::stoi(request.substr(header + kLength.size()));
    while (left-- > 0) {
        if (!readByte()) return std::nullopt;
    }
    return request;
}

}  // namespace

SilentPort::SilentPort() : listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The port is left at 0, so the system picks a free one; getsockname then reads it back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // Nothing here accepts: the system completes connections in the backlog by itself, so clients
    // connect and hear nothing.
    if (bind(listener, generic, size) || listen(listener, SOMAXCONN) ||
        getsockname(listener, generic, &size)) {
        throw std::runtime_error("cannot listen on the loopback");
    }
    port = ntohs(address.sin_port);
}

SilentPort::~SilentPort() { close(listener); }

std::string SilentPort::Url(std::string_view host) const { return fmt::format("https://{}:{}/", host, port); }

ScriptedServer::ScriptedServer(Script script) : script(std::move(script)) {
    // Comes before the thread, which uses the credentials.
    MakeCertificate();
    thread = std::jthread([this] {
        for (int socket = 0; (socket = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            const int on = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            Serve(socket);
            close(socket);
            // Counted after the close, so whoever waits on it finds the connection gone.
            ++closedConnections;
            closedConnections.notify_all();
        }
    });
}

// Makes the blocked accept4 fail, which ends the loop. The thread member then joins, and the base
// class closes the listener last.
ScriptedServer::~ScriptedServer() { shutdown(listener, SHUT_RDWR); }

void ScriptedServer::MakeCertificate() {
    certificate = server::OwnCertificate(folder.Path(), {}, std::chrono::system_clock::now()).file;
    gnutls_certificate_credentials_t allocated = nullptr;
    gnutls_certificate_allocate_credentials(&allocated);
    credentials.reset(allocated);
    gnutls_certificate_set_x509_key_file(allocated, certificate.c_str(), (folder / "key.pem").c_str(),
                                         GNUTLS_X509_FMT_PEM);
}

void ScriptedServer::Serve(int socket) {
    gnutls_session_t tls = nullptr;
    // Without GNUTLS_NO_SIGNAL, writing to a client that has hung up could kill the test process
    // with SIGPIPE.
    gnutls_init(&tls, GNUTLS_SERVER | GNUTLS_NO_SIGNAL);
    const engine::CHandle<gnutls_session_int, gnutls_deinit> owner(tls);
    gnutls_set_default_priority(tls);
    gnutls_credentials_set(tls, GNUTLS_CRD_CERTIFICATE, credentials.get());
    gnutls_transport_set_int(tls, socket);
    // A client that rejects the certificate stops here, so its connection adds nothing to
    // requests.
    if (gnutls_handshake(tls) != 0) return;

    while (const auto request = ReadRequest(tls)) {
        ++requests;
        const Answer answer = script(*request);
        for (std::string_view left = answer.bytes; !left.empty();) {
            // One call may send just part of a long reply, so the loop goes on from what was
            // taken.
            const ssize_t sent = gnutls_record_send(tls, left.data(), left.size());
            if (sent <= 0) return;
            left.remove_prefix(sent);
        }
        if (answer.thenClose) break;
    }
    gnutls_bye(tls, GNUTLS_SHUT_WR);
}

}  // namespace test
