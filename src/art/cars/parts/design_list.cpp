#include "art/cars/parts/design_list.h"

#include <fmt/format.h>

#include <map>
#include <mutex>
#include <string>

namespace art {
namespace {

/// A list as last read, and its text.
struct ParsedList {
    std::string text;
    engine::DataNode list;
};

/// Reading a list costs more than building most designs from it, and an editor's slider builds one a frame;
/// so each file's list is kept for as long as its text stays the same.
engine::DataNode ListOf(const engine::Assets& assets, std::string_view fileName) {
    static std::mutex mutex;
    static std::map<std::string, ParsedList, std::less<>> parsed;

    std::optional<std::string> text = assets.Read(fileName);
    if (!text) throw engine::DataError(fmt::format("{}: no such asset", fileName));
    const std::lock_guard lock(mutex);
    auto found = parsed.find(fileName);
    if (found == parsed.end() || found->second.text != *text) {
        engine::DataNode list = engine::DataNode::Parse(*text, fileName);
        found = parsed.insert_or_assign(std::string(fileName), ParsedList{std::move(*text), std::move(list)})
                    .first;
    }
    return found->second.list;
}

}  // namespace

engine::DataNode ReadDesign(const engine::Assets& assets, std::string_view fileName, int index) {
    const engine::DataNode list = ListOf(assets, fileName);
    const auto designs = list.Items();
    if (index < 0 || index >= std::ssize(designs)) list.Fail(fmt::format("there is no design {}", index));
    return designs[index];
}

}  // namespace art
