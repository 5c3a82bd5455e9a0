/*
 * Supplies the certificate and key for HTTPS, either read from files that the caller names or made
 * and kept by the server itself. `OwnCertificate` reads the pair in its directory, lets
 * `StillServes` judge it, and has `Issue` make another when it no longer does. The common name in
 * `kSubject` marks a certificate as the server's own, and only such a one, or a file that cannot
 * be parsed, is ever replaced. Failures of GnuTLS become exceptions through `Check`, except where
 * a negative result is itself the answer.
 */
#include "server/http/certificate.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gnutls/crypto.h>
#include <gnutls/x509.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "server/files.h"
#include "server/log.h"

namespace server {
namespace {

using std::chrono::system_clock;

// Changing this makes `IsSelfMade` disown the certificates already on disk, and `OwnCertificate`
// then throws instead of renewing them.
constexpr std::string_view kSubject = "Zentrova server";
constexpr std::chrono::years kLifetime{10};
constexpr std::chrono::years kRenewalMargin{1};
constexpr std::chrono::days kClockSlack{2};  ///< For clients whose clock is behind.
constexpr auto kPublic =
    kOwnerOnly | std::filesystem::perms::group_read | std::filesystem::perms::others_read;

void Check(int result) {
    if (result < 0)
        throw std::runtime_error(fmt::format("cannot make a certificate: {}", gnutls_strerror(result)));
}

// Pairs a GnuTLS constructor with its destructor, so the handle is released on every way out. If
// `init` fails, `Check` throws before there is anything to release.
template <class T>
auto Make(int (*init)(T**), void (*deinit)(T*)) {
    T* handle = nullptr;
    Check(init(&handle));
    return std::unique_ptr<T, void (*)(T*)>(handle, deinit);
}

// Only borrows the bytes: the string must outlive the view and stay unchanged. The cast is there
// because the struct has no const pointer, though the imports it is used for only read.
gnutls_datum_t View(const std::string& text) {
    return {reinterpret_cast<unsigned char*>(const_cast<char*>(text.data())),
            static_cast<unsigned>(text.size())};
}

template <class T>
std::string ToPem(int (*write)(T*, gnutls_x509_crt_fmt_t, void*, std::size_t*), T* object) {
    std::size_t size = 0;
    // With no buffer this call fails by design and only reports the size needed, so its result is
    // not checked.
    write(object, GNUTLS_X509_FMT_PEM, nullptr, &size);
    std::string pem(size, '\0');
    Check(write(object, GNUTLS_X509_FMT_PEM, pem.data(), &size));
    // The second call sets `size` to what it wrote, which can be less than was asked for, as when
    // room for a closing zero was counted.
    pem.resize(size);
    return pem;
}

/// Negative, with the library's reason, unless both parts are readable and belong together.
int TryPair(const Certificate& certificate) {
    const auto credentials =
        Make(gnutls_certificate_allocate_credentials, gnutls_certificate_free_credentials);
    const gnutls_datum_t chain = View(certificate.chain);
    const gnutls_datum_t key = View(certificate.key);
    return gnutls_certificate_set_x509_key_mem(credentials.get(), &chain, &key, GNUTLS_X509_FMT_PEM);
}

bool IsSelfMade(gnutls_x509_crt_t certificate) {
    // The name has 15 characters and the array one more for the closing zero. A longer issuer does
    // not fit, which gives a negative result and so counts as somebody else's.
    std::array<char, kSubject.size() + 1> issuer{};
    std::size_t size = issuer.size();
    return gnutls_x509_crt_get_issuer_dn_by_oid(certificate, GNUTLS_OID_X520_COMMON_NAME, 0, 0, issuer.data(),
                                                &size) >= 0 &&
           issuer.data() == kSubject;
}

// False means that the pair may be replaced, so a certificate from another issuer throws instead.
// That test comes before those of dates and names; otherwise a foreign certificate near its end
// would be overwritten.
bool StillServes(const Certificate& own, const std::vector<std::string>& names, Time now) {
    const auto parsed = Make(gnutls_x509_crt_init, gnutls_x509_crt_deinit);
    const gnutls_datum_t chain = View(own.chain);
    if (gnutls_x509_crt_import(parsed.get(), &chain, GNUTLS_X509_FMT_PEM) < 0) return false;
    if (!IsSelfMade(parsed.get())) {
        throw std::runtime_error(
            fmt::format("{} was not made by this server: name it with --cert and --key", own.file.string()));
    }
    const auto covers = [&](const std::string& name) {
        return gnutls_x509_crt_check_hostname(parsed.get(), name.c_str()) != 0;
    };
    // With ten years of life and a margin of one, a certificate is renewed once nine years have
    // passed. `TryPair` comes last and catches a key that is missing, damaged or from another
    // pair.
    return gnutls_x509_crt_get_activation_time(parsed.get()) <= system_clock::to_time_t(now) &&
           gnutls_x509_crt_get_expiration_time(parsed.get()) >
               system_clock::to_time_t(now + kRenewalMargin) &&
           std::ranges::all_of(names, covers) && TryPair(own) >= 0;
}

void AddName(gnutls_x509_crt_t certificate, const std::string& name) {
    const auto add = [&](gnutls_x509_subject_alt_name_t kind, const void* bytes, std::size_t size) {
        // Appending keeps the names added before; each call would otherwise replace the last.
        Check(gnutls_x509_crt_set_subject_alt_name(certificate, kind, bytes, size, GNUTLS_FSAN_APPEND));
    };
    in6_addr address{};
    if (inet_pton(AF_INET, name.c_str(), &address) == 1) {
        add(GNUTLS_SAN_IPADDRESS, &address, sizeof(in_addr));
    } else if (inet_pton(AF_INET6, name.c_str(), &address) == 1) {
        add(GNUTLS_SAN_IPADDRESS, &address, sizeof address);
    } else {
        add(GNUTLS_SAN_DNSNAME, name.data(), name.size());
    }
}

Certificate Issue(const std::filesystem::path& file, const std::vector<std::string>& names, Time now) {
    const auto key = Make(gnutls_x509_privkey_init, gnutls_x509_privkey_deinit);
    Check(gnutls_x509_privkey_generate(key.get(), GNUTLS_PK_ECDSA,
                                       GNUTLS_CURVE_TO_BITS(GNUTLS_ECC_CURVE_SECP256R1), 0));

    std::array<unsigned char, 16> serial{};
    Check(gnutls_rnd(GNUTLS_RND_NONCE, serial.data(), serial.size()));
    serial[0] = 1;  // It must be positive, with no leading zero.

    const auto owner = Make(gnutls_x509_crt_init, gnutls_x509_crt_deinit);
    gnutls_x509_crt_t made = owner.get();
    Check(gnutls_x509_crt_set_version(made, 3));
    Check(gnutls_x509_crt_set_serial(made, serial.data(), serial.size()));
    Check(gnutls_x509_crt_set_dn_by_oid(made, GNUTLS_OID_X520_COMMON_NAME, 0, kSubject.data(),
                                        kSubject.size()));
    // Two days early, so a client whose clock is a day behind does not see a certificate from the
    // future.
    Check(gnutls_x509_crt_set_activation_time(made, system_clock::to_time_t(now - kClockSlack)));
    Check(gnutls_x509_crt_set_expiration_time(made, system_clock::to_time_t(now + kLifetime)));
    Check(gnutls_x509_crt_set_key(made, key.get()));
    // 0 says that it cannot issue other certificates, and -1 leaves out the path length.
    Check(gnutls_x509_crt_set_basic_constraints(made, 0, -1));
    Check(gnutls_x509_crt_set_key_purpose_oid(made, GNUTLS_KP_TLS_WWW_SERVER, 0));
    for (const std::string& name : names) AddName(made, name);
    // Signing comes last because the signature covers every field set above. The certificate is
    // its own issuer, so its subject also becomes the issuer name that `IsSelfMade` reads.
    Check(gnutls_x509_crt_sign2(made, made, key.get(), GNUTLS_DIG_SHA256, 0));
    return {file, ToPem(gnutls_x509_crt_export, made), ToPem(gnutls_x509_privkey_export, key.get())};
}

}  // namespace

Certificate LoadCertificate(const std::filesystem::path& file, const std::filesystem::path& keyFile) {
    const auto read = [](const std::filesystem::path& path) {
        if (auto text = ReadFile(path)) return *text;
        throw std::runtime_error("cannot read " + path.string());
    };
    Certificate certificate{file, read(file), read(keyFile)};
    // Tried at once, so a key that does not fit is reported with both file names and not later,
    // when the service starts.
    if (const int result = TryPair(certificate); result < 0) {
        throw std::runtime_error(fmt::format("cannot use {} with {}: {}", file.string(), keyFile.string(),
                                             gnutls_strerror(result)));
    }
    return certificate;
}

Certificate OwnCertificate(const std::filesystem::path& directory, std::vector<std::string> names, Time now) {
    // Added before the check as well as the issue, so a kept certificate must cover the loopback
    // too. Names that it holds beyond the list do not cause a renewal.
    names.insert(names.end(), {"127.0.0.1", "::1", "localhost"});
    const std::filesystem::path file = directory / "cert.pem";
    const std::filesystem::path keyFile = directory / "key.pem";
    if (const auto chain = ReadFile(file)) {
        // A missing key becomes empty text, which does not pair, so both files are made anew.
        Certificate kept{file, *chain, ReadFile(keyFile).value_or("")};
        if (StillServes(kept, names, now)) return kept;
        Log().info("renewing {}; players on other machines need the new file", file.string());
    }
    Certificate made = Issue(file, names, now);
    // If the second write fails, an old certificate is left beside a new key. They do not belong
    // together, so the next start notices and issues again.
    WriteFile(keyFile, made.key);
    WriteFile(file, made.chain, kPublic);
    return made;
}

}  // namespace server
