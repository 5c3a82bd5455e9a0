/*
 * Keeps secrets in the desktop's secret service through libsecret, whose blocking calls run on a
 * separate thread. Find, Store and Erase all go through Ask, which builds the identifying
 * attributes, lets the thread open an Entry and work on it, and waits a limited time for the
 * answer. The first timeout sets a flag that makes later calls return at once without contacting
 * the service. The thread owns all it uses, because it may go on after the caller has given up.
 */
#include "platform/storage/desktop_keyring.h"

#include <libsecret/secret.h>

#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "engine/core/c_handle.h"
#include "engine/core/log.h"

namespace platform {
namespace {

using Outcome = Keyring::Outcome;

template <class T>
using Object = engine::CHandle<T, g_object_unref>;
using Attributes = engine::CHandle<GHashTable, g_hash_table_unref>;
using Value = engine::CHandle<SecretValue, secret_value_unref>;

// Covers a whole request, since connecting, searching and storing all happen within the one wait.
constexpr std::chrono::milliseconds kPatience(500);
constexpr const char* kLabel = "Zentrova sign-in";
// The attributes are plain strings, and with no flags set the schema's name has to match in a
// search too.
const SecretSchema kSchema{.name = "zentrova.Credential",
                           .attributes = {{"directory"}, {"server"}, {"name"}}};

/// The bus carries only UTF-8, and a path need not be that.
Attributes MakeAttributes(std::initializer_list<std::pair<const char*, std::string>> pairs) {
    // The table frees its keys and values with g_free, which is why even the literal keys are
    // duplicated.
    Attributes attributes(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
    for (const auto& [key, text] : pairs) {
        // Valid UTF-8 stays as it is and other bytes are escaped: "/a b" becomes "/a%20b" and a
        // stray byte FF becomes "%FF". A percent sign is escaped as well, so different texts stay
        // different.
        g_hash_table_insert(attributes.get(), g_strdup(key), g_uri_escape_string(text.c_str(), "/:", TRUE));
    }
    return attributes;
}

/// One entry, over a connection of its own. Every call blocks for as long as the service likes.
class Entry {
public:
    // Opens a new service object instead of libsecret's shared one. The error is not asked for, so
    // a null service is the only sign of failure.
    explicit Entry(Attributes identity)
        : attributes(std::move(identity)),
          service(secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr,
                                           nullptr)) {}

    std::optional<std::string> Find() const {
        // Nothing here asks to unlock, so a locked entry comes without its secret and reads as
        // missing.
        const auto items = Search(SECRET_SEARCH_LOAD_SECRETS);
        const Value value(items && !items->empty() ? secret_item_get_secret(items->front().get()) : nullptr);
        if (!value) return std::nullopt;
        gsize size = 0;
        const char* bytes = secret_value_get(value.get(), &size);
        return std::string(bytes, size);
    }

    Outcome Store(const std::string& secret) const {
        if (!service) return Outcome::Refused;
        // The default collection is checked first because storing into a missing or locked one
        // could bring up a prompt.
        const Object<SecretCollection> collection(secret_collection_for_alias_sync(
            service.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, nullptr));
        if (!collection || secret_collection_get_locked(collection.get())) return Outcome::Refused;

        const Value value(secret_value_new(secret.data(), std::ssize(secret), "text/plain"));
        const bool stored =
            secret_service_store_sync(service.get(), &kSchema, attributes.get(), SECRET_COLLECTION_DEFAULT,
                                      kLabel, value.get(), nullptr, nullptr);
        return stored ? Outcome::Done : Outcome::Refused;
    }

    Outcome Erase() const {
        // Without this flag the search would stop at one match. An empty list counts as done, but
        // a failed search does not.
        const auto items = Search(SECRET_SEARCH_ALL);
        if (!items) return Outcome::Refused;
        for (const auto& item : *items) {
            // The first locked or undeletable entry ends the loop; those before it are already
            // gone.
            if (secret_item_get_locked(item.get()) ||
                !secret_item_delete_sync(item.get(), nullptr, nullptr)) {
                return Outcome::Refused;
            }
        }
        return Outcome::Done;
    }

private:
    /// Empty after a failure.
    std::optional<std::vector<Object<SecretItem>>> Search(SecretSearchFlags flags) const {
        if (!service) return std::nullopt;
        GError* error = nullptr;
        const engine::CHandle<GList, g_list_free> found(
            secret_service_search_sync(service.get(), &kSchema, attributes.get(), flags, nullptr, &error));
        // A null list also means that nothing matched, so only the error tells a failure from an
        // empty result.
        if (const engine::CHandle<GError, g_error_free> failure(error); failure) return std::nullopt;

        std::vector<Object<SecretItem>> items;
        for (const GList* each = found.get(); each; each = each->next) {
            // Each handle takes over the list's reference to its item, since g_list_free releases
            // only the links.
            items.emplace_back(static_cast<SecretItem*>(each->data));
        }
        return items;
    }

    Attributes attributes;
    Object<SecretService> service;  ///< Null when the desktop has none.
};

}  // namespace

DesktopKeyring::DesktopKeyring(const std::filesystem::path& dataDirectory, std::string server)
    : server(std::move(server)) {
    // However the directory is spelt, its entries are the same.
    std::error_code failure;
    const auto resolved =
        std::filesystem::weakly_canonical(std::filesystem::absolute(dataDirectory, failure) / "", failure);
    // The empty last part adds a closing slash, so "/data" and "/data/" both end as "/data/". A
    // path that cannot be resolved is used as given.
    directory = (failure ? dataDirectory : resolved) / "";
}

template <class Result>
std::optional<Result> DesktopKeyring::Ask(const std::string& name, auto work) {
    if (isHung) return std::nullopt;
    auto attributes = MakeAttributes({{"directory", directory}, {"server", server}, {"name", name}});
    // The task holds `work` and receives the attributes by value, and touches no member of the
    // keyring. The Entry is made on the thread, so a slow connection counts against the wait too.
    std::packaged_task<Result(Attributes)> task(
        [work = std::move(work)](Attributes identity) { return work(Entry(std::move(identity))); });
    // Unlike a future from std::async, this one does not block when destroyed, so a timeout can
    // really return.
    std::future<Result> answer = task.get_future();
    std::thread thread(std::move(task), std::move(attributes));

    if (answer.wait_for(kPatience) == std::future_status::ready) {
        thread.join();
        return answer.get();
    }
    thread.detach();
    isHung = true;
    engine::LogWarning("The desktop's keyring does not answer; going on without it");
    return std::nullopt;
}

std::optional<std::string> DesktopKeyring::Find(const std::string& name) {
    // The outer optional is empty after a timeout and the inner one when there is no entry; both
    // become one empty result.
    return Ask<std::optional<std::string>>(name, std::mem_fn(&Entry::Find)).value_or(std::nullopt);
}

Outcome DesktopKeyring::Store(const std::string& name, const std::string& secret) {
    // The secret is captured by copy because the thread may outlive the caller's string.
    return Ask<Outcome>(name, [secret](const Entry& entry) { return entry.Store(secret); })
        .value_or(Outcome::Unanswered);
}

Outcome DesktopKeyring::Erase(const std::string& name) {
    return Ask<Outcome>(name, std::mem_fn(&Entry::Erase)).value_or(Outcome::Unanswered);
}

}  // namespace platform
