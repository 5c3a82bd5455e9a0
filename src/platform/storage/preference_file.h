#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace SQLite {
class Database;
}

namespace platform {

/// Stands for a string that is too long to keep in memory.
struct LongString {
    static constexpr std::size_t kShortest = 4096;

    bool operator==(const LongString&) const = default;
};

using PreferenceValue = std::variant<int, float, std::string, LongString>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

/// The SQLite database behind Preferences. Each change is a transaction of its own, and every failure throws.
class PreferenceFile {
public:
    explicit PreferenceFile(const std::filesystem::path& path);
    ~PreferenceFile();

    /// What was read before a failure stays in `values`.
    void ReadAll(PreferenceMap& values) const;
    std::string ReadString(const std::string& key) const;
    /// `value` is never a LongString.
    void Write(const std::string& key, const PreferenceValue& value);
    void Delete(const std::string& key);

    /// Whether the file itself is damaged, rather than full, locked or out of reach.
    static bool IsCorruption(const std::exception& failure);
    /// Renames a closed database, with its log, to a name that is still free, and returns that name.
    static std::filesystem::path SetAside(const std::filesystem::path& path);

private:
    std::unique_ptr<SQLite::Database> database;
};

}  // namespace platform
