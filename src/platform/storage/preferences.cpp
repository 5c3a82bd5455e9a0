/*
 * Keeps settings in a map in memory and writes each change through to a file at once. A change
 * goes into the map first; its key then joins a set of unsaved keys and leaves it once the file
 * has taken the change. A long string that has been written leaves just a LongString marker in the
 * map, and its text is read back from the file on demand. When the file proves corrupt, it is
 * replaced by a new one filled from the map.
 */
#include "platform/storage/preferences.h"

#include <optional>
#include <set>

#include "engine/core/log.h"
#include "platform/storage/preference_file.h"

namespace platform {

/// The values in memory, and the file kept in step with them as far as it lets itself be.
class Preferences::Store {
public:
    explicit Store(std::filesystem::path location) : path(std::move(location)) {
        try {
            file.emplace(path);
            file->ReadAll(values);
        } catch (const std::exception& failure) {
            OnFailure(failure, fmt::format("open {}", path.string()));
        }
    }

    const PreferenceValue* Find(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }

    std::optional<std::string> ReadLongString(const std::string& key) {
        try {
            if (file) return file->ReadString(key);
        } catch (const std::exception& failure) {
            OnFailure(failure, fmt::format("read \"{}\"", key));
        }
        return std::nullopt;
    }

    void Set(const std::string& key, PreferenceValue value) {
        const PreferenceValue* old = Find(key);
        // A key whose last write failed goes on even with an equal value, so setting it again is a
        // retry. A LongString marker never equals a string, so a long string is written again each
        // time.
        if (old && *old == value && !unsaved.contains(key)) return;
        values[key] = std::move(value);
        Save(key);
    }

    void Delete(const std::string& key) {
        // A key that is gone from memory but still unsaved is a deletion that the file has not
        // taken yet.
        if (values.erase(key) > 0 || unsaved.contains(key)) Save(key);
    }

    void RetryUnsaved() {
        // Save takes keys out of `unsaved`, which would upset a loop over the set itself, so this
        // one runs over a copy.
        for (const std::string& key : std::set(unsaved)) Save(key);
    }

private:
    void Save(const std::string& key) {
        // The key counts as unsaved until WriteThrough succeeds, and stays so while there is no
        // file.
        const bool failedBefore = !unsaved.insert(key).second;
        try {
            if (file) WriteThrough(key);
        } catch (const std::exception& failure) {
            // A dragged slider would otherwise log in every frame.
            if (failedBefore && !PreferenceFile::IsCorruption(failure)) return;
            OnFailure(failure, fmt::format("save \"{}\"", key));
        }
    }

    void WriteThrough(const std::string& key) {
        const auto found = values.find(key);
        if (found == values.end()) {
            file->Delete(key);
        } else if (!std::holds_alternative<LongString>(found->second)) {
            file->Write(key, found->second);
            const auto* text = std::get_if<std::string>(&found->second);
            // The text may leave memory only after the write: had Write thrown, GetString would
            // still find it here.
            if (text && text->size() >= LongString::kShortest) found->second.emplace<LongString>();
        }
        unsaved.erase(key);
    }

    void OnFailure(const std::exception& failure, std::string_view action) {
        engine::LogError("Preferences: cannot {}: {}", action, failure.what());
        if (!PreferenceFile::IsCorruption(failure)) return;
        try {
            ReplaceCorruptFile();
        } catch (const std::exception& next) {
            // A failure while replacing is only logged, so one corrupt file cannot set off an
            // endless chain of replacements.
            engine::LogError("Preferences: cannot replace {}: {}", path.string(), next.what());
        }
    }

    void ReplaceCorruptFile() {
        // Long strings can be read only while the old file is open, so this comes before the
        // reset, which closes it ahead of the renaming.
        RescueLongStrings();
        file.reset();
        const std::filesystem::path keptAs = PreferenceFile::SetAside(path);
        engine::LogWarning("Preferences: the damaged file is kept as {}", keptAs.string());

        for (const auto& [key, value] : values) unsaved.insert(key);
        file.emplace(path);
        // Save would hand a new corruption to OnFailure and start a replacement inside this one;
        // WriteThrough lets it end in the catch there.
        for (const std::string& key : std::set(unsaved)) WriteThrough(key);
    }

    void RescueLongStrings() {
        for (auto& [key, value] : values) {
            if (!file || !std::holds_alternative<LongString>(value)) continue;
            try {
                value = file->ReadString(key);
            } catch (const std::exception&) {
                engine::LogError("Preferences: \"{}\" is lost", key);
            }
        }
        // A marker that is left has no text behind it in the new file, so its key goes too.
        std::erase_if(values,
                      [](const auto& entry) { return std::holds_alternative<LongString>(entry.second); });
    }

    std::filesystem::path path;
    std::optional<PreferenceFile> file;  ///< Empty when it cannot be opened.
    PreferenceMap values;
    std::set<std::string> unsaved;  ///< The keys on which the file is behind, deleted ones included.
};

Preferences::Preferences(const std::filesystem::path& file) : store(std::make_unique<Store>(file)) {}

Preferences::~Preferences() { store->RetryUnsaved(); }

bool Preferences::HasKey(std::string_view key) const { return store->Find(key) != nullptr; }

int Preferences::GetInt(std::string_view key, int fallback) const {
    // For a missing key Find gives null, and std::get_if answers null with null, so one test
    // covers absence and a wrong type.
    const auto* value = std::get_if<int>(store->Find(key));
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto* value = std::get_if<float>(store->Find(key));
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const PreferenceValue* value = store->Find(key);
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    if (!std::get_if<LongString>(value)) return std::string(fallback);
    return store->ReadLongString(std::string(key)).value_or(std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value) { store->Set(std::string(key), value); }

void Preferences::SetFloat(std::string_view key, float value) { store->Set(std::string(key), value); }

void Preferences::SetString(std::string_view key, std::string_view value) {
    store->Set(std::string(key), std::string(value));
}

void Preferences::DeleteKey(std::string_view key) { store->Delete(std::string(key)); }

}  // namespace platform
