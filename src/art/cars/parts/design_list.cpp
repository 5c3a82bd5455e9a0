#include "art/cars/parts/design_list.h"

#include <fmt/format.h>

#include <algorithm>

namespace art {

engine::DataNode ReadDesign(const engine::Assets& assets, std::string_view fileName, int index) {
    constexpr std::string_view kItemStart = "\n- ";
    const std::string text = "\n" + assets.Read(fileName).value_or("");

    std::size_t start = text.find(kItemStart);
    for (int i = 0; i < index && start != std::string::npos; ++i) start = text.find(kItemStart, start + 1);
    if (index < 0 || start == std::string::npos)
        throw engine::DataError(fmt::format("{}: there is no design {}", fileName, index));
    const std::size_t end = std::min(text.find(kItemStart, start + 1), text.size());

    // Blank lines stand in for what comes before, so that a complaint names the right line.
    std::string item(std::ranges::count(std::string_view(text).substr(0, start), '\n'), '\n');
    item.append(text, start + 1, end - start - 1);
    return engine::DataNode::Parse(item, fileName).Items().front();
}

}  // namespace art
