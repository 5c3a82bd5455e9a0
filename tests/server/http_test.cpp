/*
 * Checks when the server's own certificate is renewed, then runs the HTTPS server on the loopback
 * address and sends it real requests. The server fixture makes a certificate, listens, collects
 * routes and gives its client that certificate to trust. Routes have to be added before Start(),
 * which hands them to the server.
 */
#include <curl/curl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/http/curl_http_client.h"
#include "server/http/https_server.h"
#include "support/temp_dir.h"

namespace server {
namespace {

using std::chrono::years;

TEST(Certificate, IsKeptWhileItServesAndRenewedWhenItDoesNot) {
    const test::TempDir data;
    const Time now = std::chrono::system_clock::now();
    std::string latest;
    // Tells whether the chain differs from that of the previous call. The first call compares with
    // an empty string and so counts as a renewal.
    const auto renews = [&](Time time, std::vector<std::string> names = {}) {
        const Certificate own = OwnCertificate(data.Path(), std::move(names), time);
        // What was returned must also be what lies on disk, together with a key that loads with
        // it.
        EXPECT_EQ(LoadCertificate(own.file, data / "key.pem").chain, own.chain);
        return std::exchange(latest, own.chain) != own.chain;
    };
    EXPECT_TRUE(renews(now));
    // Still the first certificate after five years; after eleven it has to be replaced.
    EXPECT_FALSE(renews(now + years(5)));
    EXPECT_TRUE(renews(now + years(11)));
    // The latest certificate was made eleven years ahead, so it is not yet valid at this earlier
    // time.
    EXPECT_TRUE(renews(now)) << "the clock was put back";
    EXPECT_TRUE(renews(now, {"drift.example.org", "192.0.2.7"}));
    EXPECT_FALSE(renews(now, {"drift.example.org", "192.0.2.7"}));
    // An unreadable key or certificate leads to a new one and not to an exception.
    for (const char* file : {"key.pem", "cert.pem"}) {
        data.Write(file, "damaged");
        EXPECT_TRUE(renews(now)) << file;
    }
}

class HttpsServerTest : public testing::Test {
protected:
    void Serve(const char* path, Lane lane, std::function<std::string(const Request&)> answer) {
        routes.push_back({"POST", path, [lane](const Request&) { return lane; }, std::move(answer)});
    }
    HttpsServer Start() { return {std::move(listener), certificate, routes}; }
    std::string Url(const char* path) const {
        return fmt::format("https://127.0.0.1:{}{}", listener.port, path);
    }
    std::future<platform::HttpReply> Post(const char* path) {
        return client.Send({Url(path), platform::Form{}});
    }

    test::TempDir data;
    Certificate certificate = OwnCertificate(data.Path(), {}, std::chrono::system_clock::now());
    // Port 0 lets the system pick a free one, which Url() then reads back.
    Listener listener = Listen("127.0.0.1", 0);
    std::vector<Route> routes;
    platform::CurlHttpClient client{{certificate.file}};
};

TEST_F(HttpsServerTest, NeitherAStuckLaneNorAFailingRouteHoldsUpTheOthers) {
    std::promise<void> release;
    std::atomic<int> started = 0;
    // A shared future, so that several requests can wait on the same release at once.
    Serve("/slow", Lane::Hashing, [&started, released = release.get_future().share()](const Request&) {
        ++started;
        started.notify_all();
        released.wait();
        return "slow";
    });
    Serve("/failing", Lane::Quick,
          [](const Request&) -> std::string { throw std::runtime_error("disk full"); });
    Serve("/quick", Lane::Quick, [](const Request&) { return "quick"; });
    const HttpsServer server = Start();

    // Four requests for a lane that is to run no more than two at a time.
    std::array slow{Post("/slow"), Post("/slow"), Post("/slow"), Post("/slow")};
    // Blocks until the first slow request is being handled, so the others are sent while its lane
    // is really held up.
    started.wait(0);
    // The exception costs this request its reply; the server goes on to answer the next.
    EXPECT_EQ(Post("/failing").get(), std::nullopt);
    EXPECT_EQ(Post("/quick").get(), "quick");
    EXPECT_LE(started, 2);
    // Until this is set none of the slow replies can arrive, and the loop below would wait for
    // ever.
    release.set_value();
    for (auto& reply : slow) EXPECT_EQ(reply.get(), "slow");
}

TEST_F(HttpsServerTest, LimitsABodyOfUnannouncedLength) {
    Serve("/", Lane::Quick, [](const Request&) { return ""; });
    const HttpsServer server = Start();
    // With this header curl announces no Content-Length, so the server has to count the body as it
    // comes in. The list is declared before the handle and so outlives it.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Transfer-Encoding: chunked"), curl_slist_free_all);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    curl_easy_setopt(curl.get(), CURLOPT_URL, Url("/").c_str());
    // An empty string turns off any proxy named in the environment, which could not reach this
    // server.
    curl_easy_setopt(curl.get(), CURLOPT_PROXY, "");
    curl_easy_setopt(curl.get(), CURLOPT_CAINFO, certificate.file.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    const auto accepts = [&](std::size_t size) {
        const std::string body(size, 'x');
        // curl keeps the pointer and does not copy the text, so body has to live until the
        // transfer is done.
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
        return curl_easy_perform(curl.get()) == CURLE_OK;
    };
    // An error status alone would still give CURLE_OK here, so the transfer itself has to fail at
    // one byte over the limit. The next request, of exactly the limit, passes.
    EXPECT_FALSE(accepts(routes[0].bodyLimit + 1));
    EXPECT_TRUE(accepts(routes[0].bodyLimit));
}

}  // namespace
}  // namespace server
