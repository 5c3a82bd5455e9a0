#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

/// A table of bounded size: a new key pushes out the one that was used longest ago.
template <class Value>
class RecentMap {
public:
    explicit RecentMap(std::size_t capacity) : capacity(capacity) {}
    RecentMap(const RecentMap&) = delete;

    /// Does not count as a use. The pointer lasts until the next change.
    const Value* Find(std::string_view key) const {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &found->second->second;
    }

    /// The key's value, which is made if there is none.
    Value& Use(std::string_view key) {
        if (const auto found = index.find(key); found != index.end()) {
            entries.splice(entries.begin(), entries, found->second);
        } else {
            if (entries.size() == capacity) Erase(entries.back().first);
            entries.emplace_front(key, Value{});
            index.emplace(entries.front().first, entries.begin());
        }
        return entries.front().second;
    }

    void Erase(std::string_view key) {
        if (const auto node = index.extract(key)) entries.erase(node.mapped());
    }

private:
    using Entries = std::list<std::pair<std::string, Value>>;

    std::size_t capacity;
    Entries entries;  ///< The latest first. They own the keys.
    std::unordered_map<std::string_view, typename Entries::iterator> index;
};

}  // namespace server
