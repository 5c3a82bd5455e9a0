#pragma once

#include <gnutls/gnutls.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/c_handle.h"
#include "support/temp_dir.h"

namespace test {

/// A port on the loopback that takes connections and says nothing, for as long as this lives.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    std::string Url(std::string_view host = "127.0.0.1") const;

protected:
    int listener;
    int port = 0;
};

/// An HTTPS server that misbehaves to order, for one connection at a time. It must outlive its clients.
class ScriptedServer : public SilentPort {
public:
    struct Answer {
        std::string bytes;
        bool thenClose = false;
    };
    /// Runs on the server's thread, and is given the whole request.
    using Script = std::function<Answer(const std::string&)>;

    explicit ScriptedServer(Script script);
    ~ScriptedServer();

    std::filesystem::path certificate;
    std::atomic<int> requests = 0;
    std::atomic<int> closedConnections = 0;

private:
    void MakeCertificate();
    void Serve(int socket);

    Script script;
    TempDir folder;
    engine::CHandle<gnutls_certificate_credentials_st, gnutls_certificate_free_credentials> credentials;
    std::jthread thread;
};

}  // namespace test
