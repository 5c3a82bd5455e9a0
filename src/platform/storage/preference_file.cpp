#include "platform/storage/preference_file.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <limits>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Another process may hold the lock. Starting without the player's values is worse than a slow start, whereas
// a change holds in memory and must not stall a frame.
constexpr int kOpenPatienceMs = 1000;
constexpr int kWritePatienceMs = 10;

// With a write-ahead log, NORMAL commits without waiting for the disk: a kill loses nothing, and a power cut
// at most the latest changes. `value` has no declared type, so that SQLite converts nothing.
constexpr const char* kSetUp = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA journal_size_limit = 4194304;
    CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value);
)";

/// Runs some SQL. Closing folds the log into the file and deletes it, which is called off once the file
/// proves to be damaged.
auto Guarded(SQLite::Database& database, const auto& work) {
    try {
        return work();
    } catch (const SQLite::Exception& failure) {
        if (PreferenceFile::IsCorruption(failure)) {
            sqlite3_db_config(database.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        throw;
    }
}

PreferenceValue ToValue(const SQLite::Column& column) {
    if (column.isInteger()) return column.getInt();
    if (column.isFloat()) return static_cast<float>(column.getDouble());
    // SQLite stores a NaN as NULL.
    if (column.isNull()) return std::numeric_limits<float>::quiet_NaN();
    return column.getString();
}

fs::path WithSuffix(fs::path path, std::string_view suffix) { return path += suffix; }

}  // namespace

PreferenceFile::PreferenceFile(const fs::path& path) {
    fs::create_directories(fs::absolute(path).parent_path());
    database = std::make_unique<SQLite::Database>(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                  kOpenPatienceMs);
    Guarded(*database, [&] { database->exec(kSetUp); });
    database->setBusyTimeout(kWritePatienceMs);
}

PreferenceFile::~PreferenceFile() = default;

void PreferenceFile::ReadAll(PreferenceMap& values) const {
    Guarded(*database, [&] {
        // length() does not read a blob's bytes.
        SQLite::Statement rows(*database,
                               "SELECT key, length(value) >= ?1, iif(length(value) >= ?1, NULL, value) "
                               "FROM preferences");
        rows.bind(1, static_cast<int>(LongString::kShortest));
        while (rows.executeStep()) {
            const bool isLong = rows.getColumn(1).getInt() != 0;
            values[rows.getColumn(0).getString()] = isLong ? LongString{} : ToValue(rows.getColumn(2));
        }
    });
}

std::string PreferenceFile::ReadString(const std::string& key) const {
    return Guarded(*database, [&] {
        SQLite::Statement row(*database, "SELECT value FROM preferences WHERE key = ?");
        row.bindNoCopy(1, key);
        if (!row.executeStep()) throw SQLite::Exception("another program deleted the value");
        return row.getColumn(0).getString();
    });
}

void PreferenceFile::Write(const std::string& key, const PreferenceValue& value) {
    Guarded(*database, [&] {
        SQLite::Statement write(*database,
                                "INSERT INTO preferences VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        write.bindNoCopy(1, key);
        if (const auto* whole = std::get_if<int>(&value)) {
            write.bind(2, *whole);
        } else if (const auto* real = std::get_if<float>(&value)) {
            write.bind(2, static_cast<double>(*real));
        } else {
            const auto& bytes = std::get<std::string>(value);
            write.bindNoCopy(2, static_cast<const void*>(bytes.data()), static_cast<int>(bytes.size()));
        }
        write.exec();
    });
}

void PreferenceFile::Delete(const std::string& key) {
    Guarded(*database, [&] {
        SQLite::Statement removal(*database, "DELETE FROM preferences WHERE key = ?");
        removal.bindNoCopy(1, key);
        removal.exec();
    });
}

bool PreferenceFile::IsCorruption(const std::exception& failure) {
    const auto* sql = dynamic_cast<const SQLite::Exception*>(&failure);
    return sql && (sql->getErrorCode() == SQLITE_CORRUPT || sql->getErrorCode() == SQLITE_NOTADB);
}

fs::path PreferenceFile::SetAside(const fs::path& path) {
    fs::path target;
    for (int number = 1; target.empty() || fs::exists(target); ++number) {
        target = WithSuffix(path, fmt::format(".corrupt-{}", number));
    }
    // The database goes last: a new one must never find the old one's log.
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const fs::path part = WithSuffix(path, suffix);
        if (fs::exists(part)) fs::rename(part, WithSuffix(target, suffix));
    }
    return target;
}

}  // namespace platform
