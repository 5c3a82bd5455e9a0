#include "art/cars/parts/design_list.h"

#include <fmt/format.h>

namespace art {

engine::DataNode ReadDesign(const engine::Assets& assets, std::string_view fileName, int index) {
    const engine::DataNode list = assets.ReadData(fileName);
    const auto designs = list.Items();
    if (index < 0 || index >= std::ssize(designs)) list.Fail(fmt::format("there is no design {}", index));
    return designs[index];
}

}  // namespace art
