/*
 * Carries one request through a libcurl easy handle. The constructor sets the options and
 * remembers the first failure, which Start reports instead of sending. During the transfer OnData
 * gathers the body and OnAboutToSend refuses a second sending. Finish turns the body into the
 * reply only on success, and the destructor hands over whatever the reply then is.
 */
#include "platform/http/curl_transfer.h"

#include <arpa/inet.h>

#include "engine/core/log.h"

namespace platform {
namespace {

using CurlText = engine::CHandle<char, curl_free>;

/// Room for the largest cloud copy of a save, 1 MiB, as base64.
constexpr std::size_t kLongestReplyBytes = std::size_t{3} << 19;
constexpr long kFirstErrorStatus = 400;

std::string Escape(const std::string& text) {
    const CurlText escaped(curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())));
    if (!escaped) throw std::bad_alloc();
    return escaped.get();
}

// Escaping keeps separators inside a value apart from those of the form: the pairs (name, a b) and
// (n, 1&2) become name=a%20b&n=1%262.
std::string Encode(const Form& form) {
    std::string encoded;
    for (const auto& [name, value] : form) {
        encoded += fmt::format("{}{}={}", encoded.empty() ? "" : "&", Escape(name), Escape(value));
    }
    return encoded;
}

bool IsLoopback(const std::string& url) {
    const engine::CHandle<CURLU, curl_url_cleanup> parts(curl_url());
    char* text = nullptr;
    if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parts.get(), CURLUPART_HOST, &text, 0) != CURLUE_OK) {
        return false;
    }
    const CurlText host(text);
    if (in_addr address{}; inet_pton(AF_INET, text, &address) == 1) {
        return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    }
    const std::string_view name = text;
    return name == "localhost" || name.ends_with(".localhost") || name == "[::1]";
}

}  // namespace

// After the first failure the remaining options are skipped, so `setUpResult` keeps the original
// cause.
void CurlTransfer::Set(CURLoption option, auto value) {
    if (setUpResult == CURLE_OK) setUpResult = curl_easy_setopt(easy.get(), option, value);
}

CurlTransfer::CurlTransfer(const HttpRequest& request, const CurlHttpClient::Options& options)
    : url(request.url) {
    SetSecurity(options);
    Set(CURLOPT_URL, url.c_str());
    Set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);  // Or a time-out, and destruction too, would wait for a name look-up.
    Set(CURLOPT_ERRORBUFFER, curlError.data());
    Set(CURLOPT_WRITEFUNCTION, &OnData);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_PREREQFUNCTION, &OnAboutToSend);
    Set(CURLOPT_PREREQDATA, this);
    // An empty string turns off even a proxy named in the environment, for which the loopback
    // address would mean its own machine.
    if (IsLoopback(url)) Set(CURLOPT_PROXY, "");
    // The encoded form is a temporary, so libcurl has to copy it; CURLOPT_POSTFIELDS would keep
    // only the pointer.
    if (request.form) Set(CURLOPT_COPYPOSTFIELDS, Encode(*request.form).c_str());
}

CurlTransfer::~CurlTransfer() {
    // `multi` is set only once Start has added the handle, and the handle must leave it before
    // being cleaned up.
    if (multi) curl_multi_remove_handle(multi, easy.get());
    promise.set_value(std::move(reply));
}

void CurlTransfer::SetSecurity(const CurlHttpClient::Options& options) {
    Set(CURLOPT_PROTOCOLS_STR, "https");
    Set(CURLOPT_SSLVERSION, long{CURL_SSLVERSION_TLSv1_2});
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (options.trustedCertificate.empty()) return;
    Set(CURLOPT_CAINFO, options.trustedCertificate.c_str());
    // Clears the default certificate directory, which would otherwise be trusted beside the given
    // file.
    Set(CURLOPT_CAPATH, nullptr);
}

bool CurlTransfer::Start(CurlConnections& connections) {
    if (setUpResult == CURLE_OK && connections.Add(easy.get())) {
        multi = connections.Multi();
        return true;
    }
    // Both kinds of failure are logged here; the caller then drops the transfer, which delivers an
    // empty reply.
    Finish(setUpResult == CURLE_OK ? CURLE_FAILED_INIT : setUpResult);
    return false;
}

void CurlTransfer::Finish(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK) {
        // The buffer starts zeroed, so an empty first character means that libcurl wrote no
        // details.
        const char* reason = curlError.front() ? curlError.data() : curl_easy_strerror(result);
        engine::LogWarning("Request to {} failed: {}", url, ownError ? ownError : reason);
    } else if (status >= kFirstErrorStatus) {
        engine::LogWarning("Request to {} failed: status {}", url, status);
    } else {
        reply = std::move(body);
    }
}

std::size_t CurlTransfer::OnData(char* bytes, std::size_t /*size*/, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    // The limit is 1,572,864 bytes, and 1 MiB takes 1,398,104 as base64. Checking before the
    // append keeps the body from ever exceeding it.
    if (transfer.body.size() + count > kLongestReplyBytes) {
        transfer.ownError = "the reply is too long";
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.body.append(bytes, count);
    return count;
}

// When a reused connection closes without a reply, libcurl sends the request again on a new one, though the
// server may have acted on the first.
int CurlTransfer::OnAboutToSend(void* self, char*, char*, int, int) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    // The first call finds false and lets the request go; a second finds true and aborts.
    if (!std::exchange(transfer.wasSent, true)) return CURL_PREREQFUNC_OK;
    transfer.ownError = "the connection closed before the reply";
    return CURL_PREREQFUNC_ABORT;
}

}  // namespace platform
