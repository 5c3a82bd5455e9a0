#pragma once

#include <string>

namespace server {

struct SmtpOptions {
    std::string url;  ///< `smtps://host` or `smtp://host:port`; empty for no SMTP.
    std::string from = "zentrova@localhost";
    std::string user;  ///< With a user, the connection must be encrypted.
    std::string password;
};

}  // namespace server
