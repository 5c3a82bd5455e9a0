#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/clock.h"
#include "server/mail/smtp_options.h"

namespace server {

struct Mail {
    std::string to;  ///< Goes into a header as it is, so it must have passed `IsValidEmail`.
    std::string subject;
    std::string text;  ///< ASCII, with CR LF line ends.
    Time date;
};

class Mailer {
public:
    virtual ~Mailer() = default;
    /// Takes a mail for delivery, from any thread. Throws when it cannot.
    virtual void Send(const Mail& mail) = 0;
};

/// Writes each mail as an owner-only `.eml` file, named by its date, before `Send` returns.
std::unique_ptr<Mailer> MakeOutboxMailer(std::filesystem::path outbox, std::string from);

/// Delivers in the background and logs a failure. Mails that still wait at its end are dropped.
std::unique_ptr<Mailer> MakeSmtpMailer(SmtpOptions options);

/// The mail with its headers.
std::string Compose(const Mail& mail, const std::string& from);

}  // namespace server
