#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "server/clock.h"

namespace server {

struct Certificate {
    std::filesystem::path file;
    std::string chain;  ///< PEM.
    std::string key;    ///< PEM.
};

/// Reads a certificate that somebody else issued. Throws when it is unreadable or the key is not its own.
Certificate LoadCertificate(const std::filesystem::path& file, const std::filesystem::path& keyFile);

/// The self-signed `cert.pem` and `key.pem` of a directory, valid for the loopback and for `names` (host
/// names or IP addresses). They are made anew when missing, damaged, short of a name, not yet valid or within
/// a year of their end. Throws rather than replace a certificate that somebody else issued.
Certificate OwnCertificate(const std::filesystem::path& directory, std::vector<std::string> names, Time now);

}  // namespace server
