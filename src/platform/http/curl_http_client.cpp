/*
 * Passes requests from the caller to one thread that drives all transfers through a libcurl multi
 * handle. Send puts a transfer in `waiting` and wakes the thread, which moves it to `running`,
 * advances it and erases it when done; the erasing delivers the reply. The mutex guards `waiting`
 * and `isIdle`.
 */
#include "platform/http/curl_http_client.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "platform/http/curl_transfer.h"

namespace platform {
namespace {

// A new request, a socket or one of libcurl's timers ends the wait sooner.
constexpr int kLongestWaitMs = 60'000;

}  // namespace

class CurlHttpClient::Worker {
public:
    std::future<HttpReply> Send(const HttpRequest& request, const Options& options) {
        const std::scoped_lock lock(mutex);
        auto reply = waiting.emplace_back(request, options).Reply();
        curl_multi_wakeup(connections.Multi());
        // Set under the same lock as the queueing, so a WaitUntilIdle straight after Send cannot
        // return early.
        isIdle = false;
        return reply;
    }

    void WaitUntilIdle() {
        std::unique_lock lock(mutex);
        becameIdle.wait(lock, [this] { return isIdle; });
    }

private:
    void Run(const std::stop_token& stop) {
        // Without this wake-up, destruction could sit out the rest of a wait of up to a minute.
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(connections.Multi()); });
        while (!stop.stop_requested()) {
            StartWaiting();
            Advance();
            ReportIfIdle();
            curl_multi_poll(connections.Multi(), nullptr, 0, kLongestWaitMs, nullptr);
        }
    }

    void StartWaiting() {
        const std::scoped_lock lock(mutex);
        waiting.remove_if([this](CurlTransfer& transfer) { return !transfer.Start(connections); });
        // Splicing moves list nodes, not transfers: libcurl holds pointers into each one, so their
        // addresses must stay the same.
        running.splice(running.end(), waiting);
    }

    void Advance() {
        int count = 0;
        curl_multi_perform(connections.Multi(), &count);
        while (const CURLMsg* done = curl_multi_info_read(connections.Multi(), &count)) {
            const auto transfer =
                std::ranges::find_if(running, [&](const auto& each) { return each.Is(done->easy_handle); });
            // The result is read before the erase, which removes the handle from the multi handle
            // and so invalidates `done`.
            transfer->Finish(done->data.result);
            running.erase(transfer);
        }
    }

    void ReportIfIdle() {
        const std::scoped_lock lock(mutex);
        isIdle = waiting.empty() && running.empty();
        if (isIdle) becameIdle.notify_all();
    }

    // Declared before both lists, so that it outlives their transfers, which detach from it when
    // destroyed.
    CurlConnections connections;
    std::list<CurlTransfer> running;  ///< The thread's own.

    std::mutex mutex;
    std::condition_variable becameIdle;
    std::list<CurlTransfer> waiting;
    bool isIdle = true;

    std::jthread thread{[this](const std::stop_token& stop) { Run(stop); }};  // Last, so that it ends first.
};

CurlHttpClient::CurlHttpClient(Options options) : options(std::move(options)) {}

CurlHttpClient::~CurlHttpClient() = default;

std::future<HttpReply> CurlHttpClient::Send(HttpRequest request) {
    if (!worker) worker = std::make_unique<Worker>();
    return worker->Send(request, options);
}

void CurlHttpClient::WaitUntilIdle() {
    if (worker) worker->WaitUntilIdle();
}

}  // namespace platform
