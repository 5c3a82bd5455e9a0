/*
 * Checks the HTTPS client against servers on the loopback: a scripted one that misbehaves by
 * request path, a silent one that never replies, and the real account server. Requests go out
 * through Send, whose future yields the body, or nullopt on failure. The scripted server's
 * counters show what reached it and which connections it has closed, so the tests can tell a
 * reused connection or a repeated request from the outside.
 */
#include "platform/http/curl_http_client.h"

#include <gmock/gmock.h>

#include "platform/http/scripted_server.h"
#include "server/server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using test::ScriptedServer;

// The length is taken from the body, so the client can find the reply's end on a connection that
// stays open. Extra headers must bring their own line ends.
std::string Response(int status, std::string_view body, std::string_view headers = "") {
    return fmt::format("HTTP/1.1 {} X\r\n{}Content-Length: {}\r\n\r\n{}", status, headers, body.size(), body);
}

/// The request's path chooses the reply. Any other is sent back as the body.
ScriptedServer::Answer Answer(const std::string& request) {
    // True if the path follows the first space, as in "GET /404 HTTP/1.1", where the space is at 3
    // and the path at 4. It matches a prefix.
    const auto asks = [&](std::string_view path) { return request.find(path) == request.find(' ') + 1; };
    if (asks("/404")) return {Response(404, "0")};
    if (asks("/500")) return {Response(500, "0")};
    if (asks("/long")) return {Response(200, std::string(2 << 20, '0'))};
    if (asks("/moved")) return {Response(307, "moved", "Location: /\r\n")};
    // Promises nine bytes, sends one and hangs up.
    if (asks("/cut")) return {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n0", true};
    if (asks("/drop")) return {"", true};
    if (asks("/last")) return {Response(200, "0"), true};
    return {Response(200, request)};
}

struct CurlHttpClientTest : Test {
    HttpReply Post(std::string url) {
        return client.Send({std::move(url), Form{{"password", "hush"}}}).get();
    }

    test::LogCapture log;
    test::TempDir folder;
    ScriptedServer server{Answer};
    // Declared after the server so that it is destroyed first.
    CurlHttpClient client{{.trustedCertificate = server.certificate}};
};

TEST_F(CurlHttpClientTest, SendsFormsEncodedAndInOrderOverOneConnection) {
    // The length of 8 keeps the zero byte inside the string: two bytes for é and six for the rest.
    const Form form{{"z", "a+b@c.d"}, {"empty", ""}, {"a", std::string("é &=%\0\n", 8)}};
    EXPECT_THAT(client.Send({server.Url() + "form", form}).get(),
                Optional(AllOf(StartsWith("POST /form "), HasSubstr("application/x-www-form-urlencoded"),
                               EndsWith("\r\n\r\nz=a%2Bb%40c.d&empty=&a=%C3%A9%20%26%3D%25%00%0A"))));
    EXPECT_THAT(client.Send({server.Url()}).get(),
                Optional(AllOf(StartsWith("GET / "), EndsWith("\r\n\r\n"))));
    // The redirect's own body comes back, which shows that it was not followed.
    EXPECT_EQ(Post(server.Url() + "moved"), "moved");
    EXPECT_EQ(server.closedConnections, 0);
}

TEST_F(CurlHttpClientTest, FailuresGiveNoBodyAndAreLoggedWithoutTheForm) {
    const std::string url = server.Url();
    const std::pair<std::string, const char*> cases[] = {
        {url + "404", "status 404"},
        {url + "500", "status 500"},
        {url + "long", "too long"},
        {url + "cut", "remaining"},
        {server.Url("other.localhost"), "does not match"},
        {server.Url("127.0.0.2"), "connect"},
        {"http" + url.substr(url.find(':')), "Protocol"},
        {"file://" + server.certificate.string(), "Protocol"},
        {"", "URL"},
    };
    for (const auto& [address, reason] : cases) {
        EXPECT_EQ(Post(address), std::nullopt) << address;
        // Exactly one entry for each failure, and never the password that Post sends.
        EXPECT_THAT(log.Take(), ElementsAre(AllOf(HasSubstr(reason), Not(HasSubstr("hush"))))) << address;
    }
}

TEST_F(CurlHttpClientTest, SendsNothingToAServerItDoesNotTrust) {
    const ScriptedServer impostor(Answer);
    EXPECT_EQ(Post(impostor.Url()), std::nullopt);
    // An empty path or a missing file must lead to refusal, not to doing without the check.
    for (const auto& trusted : {std::filesystem::path(), folder / "missing.pem"}) {
        EXPECT_EQ(CurlHttpClient({trusted}).Send({impostor.Url()}).get(), std::nullopt);
    }
    EXPECT_EQ(impostor.requests, 0);
}

TEST_F(CurlHttpClientTest, NeverRepeatsARequestWhoseReplyWasLost) {
    ASSERT_TRUE(Post(server.Url()));
    EXPECT_EQ(Post(server.Url() + "drop"), std::nullopt);
    // One for each Post. The second goes out on a reused connection, where HTTP libraries tend to
    // try again by themselves; that would make three.
    EXPECT_EQ(server.requests, 2);
}

TEST_F(CurlHttpClientTest, ReplacesAConnectionThatTheServerClosedWhileIdle) {
    ASSERT_TRUE(Post(server.Url() + "last"));
    // Blocks until the count leaves 0, so the connection is surely closed before the next request.
    server.closedConnections.wait(0);
    EXPECT_TRUE(Post(server.Url()));
}

TEST_F(CurlHttpClientTest, ASilentServerHoldsUpNeitherOtherRequestsNorDestruction) {
    const test::SilentPort silent;
    std::future<HttpReply> stuck;
    {
        CurlHttpClient patient({server.certificate, 1h});
        // This request may wait an hour, so the end of the block returns promptly only if the
        // destructor abandons it.
        stuck = patient.Send({silent.Url()});
        EXPECT_TRUE(patient.Send({server.Url()}).get());
    }
    EXPECT_EQ(stuck.get(), std::nullopt);

    CurlHttpClient hasty({server.certificate, 30ms});
    hasty.Send({silent.Url()});
    stuck = hasty.Send({silent.Url()});
    hasty.WaitUntilIdle();
    ASSERT_EQ(stuck.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(stuck.get(), std::nullopt);
}

TEST(CurlHttpClient, CarriesOnWhenTheAccountServerRestarts) {
    const test::TempDir folder;
    std::optional<server::Server> accounts(std::in_place, server::ServerOptions{folder.Path()});
    const int port = accounts->Port();
    CurlHttpClient client({accounts->CertificateFile()});
    const HttpRequest time{fmt::format("https://127.0.0.1:{}/project/zentrova/server_time.php", port)};

    EXPECT_THAT(client.Send(time).get(), Optional(StartsWith("0\t")));
    // The old server is destroyed before the new one is built, which frees the port. The same
    // folder and port keep the client's address and certificate valid.
    accounts.emplace(server::ServerOptions{.dataDirectory = folder.Path(), .port = port});
    EXPECT_THAT(client.Send(time).get(), Optional(StartsWith("0\t")));
}

}  // namespace
}  // namespace platform
