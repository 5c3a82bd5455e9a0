/*
 * Delivers mails over SMTP with libcurl on a background queue. `Send` only posts a job; the job
 * composes the message and runs one blocking transfer, during which libcurl calls back for the
 * next piece of text and to ask whether to give up. The `stopping` flag, shared by the destructor,
 * the jobs and the running transfer, cuts the work short at the end.
 */
#include <curl/curl.h>

#include <atomic>
#include <stdexcept>

#include "server/log.h"
#include "server/mail/mailer.h"
#include "server/work_queue.h"

namespace server {
namespace {

constexpr long kTimeoutSeconds = 30;
constexpr std::size_t kWaitingLimit = 256;

// Returns 0 once `rest` is used up, which tells libcurl that the message is complete.
std::size_t ReadPiece(char* buffer, std::size_t size, std::size_t count, void* source) {
    auto& rest = *static_cast<std::string_view*>(source);
    const std::size_t copied = rest.copy(buffer, size * count);
    rest.remove_prefix(copied);
    return copied;
}

// A result other than 0 makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK. It is asked
// only because CURLOPT_NOPROGRESS is set to 0.
int ShouldAbort(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return *static_cast<std::atomic<bool>*>(stopping) ? 1 : 0;
}

class SmtpMailer final : public Mailer {
public:
    explicit SmtpMailer(SmtpOptions options) : options(std::move(options)) {}
    ~SmtpMailer() override { stopping = true; }

    void Send(const Mail& mail) override {
        // The job holds its own copy of the mail, since the caller's may be gone when it runs.
        const bool posted = queue.Post([this, mail] {
            const CURLcode result = stopping ? CURLE_ABORTED_BY_CALLBACK : Deliver(mail);
            if (result != CURLE_OK) Log().error("a mail was not delivered: {}", curl_easy_strerror(result));
        });
        if (!posted) throw std::runtime_error("too many mails are waiting");
    }

private:
    CURLcode Deliver(const Mail& mail) {
        const std::string message = Compose(mail, options.from);
        std::string_view rest = message;
        const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
            curl_slist_append(nullptr, mail.to.c_str()), curl_slist_free_all);
        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfer(curl_easy_init(),
                                                                           curl_easy_cleanup);
        if (!transfer || !recipients) return CURLE_FAILED_INIT;

        // curl_easy_setopt is variadic and converts nothing, so numbers must be passed as `long`.
        const auto set = [&](CURLoption option, auto value) {
            curl_easy_setopt(transfer.get(), option, value);
        };
        set(CURLOPT_URL, options.url.c_str());
        set(CURLOPT_USE_SSL, static_cast<long>(options.user.empty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        // With a user, CURLUSESSL_ALL makes the transfer fail rather than send the password
        // unencrypted.
        if (!options.user.empty()) {
            set(CURLOPT_USERNAME, options.user.c_str());
            set(CURLOPT_PASSWORD, options.password.c_str());
        }
        set(CURLOPT_MAIL_FROM, options.from.c_str());
        set(CURLOPT_MAIL_RCPT, recipients.get());
        set(CURLOPT_UPLOAD, 1L);
        set(CURLOPT_READFUNCTION, &ReadPiece);
        set(CURLOPT_READDATA, &rest);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_TIMEOUT, kTimeoutSeconds);
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, &ShouldAbort);
        set(CURLOPT_XFERINFODATA, &stopping);
        return curl_easy_perform(transfer.get());
    }

    const SmtpOptions options;
    std::atomic<bool> stopping = false;
    // Declared last, so it is destroyed first, while the options and the flag that its jobs read
    // still exist.
    WorkQueue queue{1, kWaitingLimit};
};

}  // namespace

std::unique_ptr<Mailer> MakeSmtpMailer(SmtpOptions options) {
    if (!options.url.starts_with("smtp://") && !options.url.starts_with("smtps://")) {
        throw std::runtime_error("the mail server's address must start with smtp:// or smtps://");
    }
    return std::make_unique<SmtpMailer>(std::move(options));
}

}  // namespace server
