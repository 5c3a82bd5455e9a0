#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// Values that last from one run to the next, each an int, a float or a string under its key. Use it from one
/// thread.
///
/// Every change is committed before the call returns, and survives a kill. Reading is a look-up in memory,
/// except for long strings, which stay on the disk. Trouble with the file is logged and never thrown: a
/// change that cannot be written holds for this run, and a corrupt file is renamed to "NAME.corrupt-N" and
/// replaced by what can still be read of it.
class Preferences {
public:
    /// Creates the file, and the folders above it, when they are missing.
    explicit Preferences(const std::filesystem::path& file);
    /// Tries once more to write the changes that failed.
    ~Preferences();

    bool HasKey(std::string_view key) const;

    // A value of another type reads as the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    /// Any bytes, and megabytes of them.
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

private:
    class Store;
    std::unique_ptr<Store> store;
};

}  // namespace platform
