/*
 * Formats mails and stores them as files in an outbox directory. `Send` names the file, makes the
 * directory if it is missing and writes what `Compose` returns.
 */
#include "server/mail/mailer.h"

#include <fmt/chrono.h>
#include <sodium.h>

#include "server/files.h"
#include "server/log.h"

namespace server {
namespace {

/// Unique, safe as a file name, and in the order of the dates.
std::string MakeId(const Mail& mail) {
    // UTC keeps the order free of clock changes; 32 random bits, as 8 hex digits, separate mails
    // of the same second.
    return fmt::format("{:%Y%m%d-%H%M%S}-{:08x}", fmt::gmtime(mail.date), randombytes_random());
}

class OutboxMailer final : public Mailer {
public:
    OutboxMailer(std::filesystem::path outbox, std::string from)
        : outbox(std::move(outbox)), from(std::move(from)) {}

    void Send(const Mail& mail) override {
        const std::filesystem::path file = outbox / (MakeId(mail) + ".eml");
        std::filesystem::create_directories(outbox);
        WriteFile(file, Compose(mail, from));
        Log().info("a mail is waiting in {}", file.string());
    }

private:
    std::filesystem::path outbox;
    std::string from;
};

}  // namespace

std::unique_ptr<Mailer> MakeOutboxMailer(std::filesystem::path outbox, std::string from) {
    return std::make_unique<OutboxMailer>(std::move(outbox), std::move(from));
}

std::string Compose(const Mail& mail, const std::string& from) {
    // The domain of the Message-ID is what follows the @, as in "localhost" for
    // "zentrova@localhost". Without an @, npos + 1 is 0 and the whole sender is used.
    return fmt::format(
        "Date: {:%a, %d %b %Y %H:%M:%S} +0000\r\n"
        "From: Zentrova <{}>\r\n"
        "To: <{}>\r\n"
        "Message-ID: <{}@{}>\r\n"
        "Subject: {}\r\n"
        "\r\n{}",
        fmt::gmtime(mail.date), from, mail.to, MakeId(mail), from.substr(from.find('@') + 1), mail.subject,
        mail.text);
}

}  // namespace server
