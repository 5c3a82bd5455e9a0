/*
 * Decodes small YAML texts into a struct through FieldReader and checks the values, the defaults
 * and the exact error messages.
 */
#include "engine/core/field_reader.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

struct Lamp {
    Vec3 size{0};
    Color color;
    // Optional with a default: leaving the field out keeps 5, while an explicit null (~) clears
    // it.
    std::optional<float> range = 5;
};

void Decode(const DataNode& node, Lamp& lamp) {
    FieldReader fields(node);
    // Comes first, so a misspelt 'size' is reported as missing, along with the names that were
    // found.
    fields.Require("size", lamp.size);
    fields.Read("color", lamp.color);
    fields.Read("range", lamp.range);
    fields.Finish();
}

Lamp Read(const std::string& yaml) { return DataNode::Parse(yaml, "lamp.yaml").As<Lamp>(); }

TEST(FieldReader, ReadsShorthandsAndKeepsDefaults) {
    EXPECT_EQ(Read("size: 2").size, Vec3(2));
    EXPECT_EQ(Read("size: [1, 2, 3]").size, Vec3(1, 2, 3));
    EXPECT_EQ(Read("size: 2").range, 5);
    EXPECT_EQ(Read("size: 2\nrange: ~").range, std::nullopt);
}

TEST(FieldReader, NamesTheLineOfAWrongValue) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"szie: 1", "lamp.yaml:1: the field 'size' is missing from {szie}"},
        {"range: 1\nsize: [1, 2]", "lamp.yaml:2: expected a list of 3"},
        {"size:\n- 1\n- nan\n- 3", "lamp.yaml:3: 'nan' is not a number"},
        {"size: 1\ncolor: '#12345G'", "lamp.yaml:2: '#12345G' is not a colour"},
        {"size: 1\ncolor: #123456\n\nrange: 1", "lamp.yaml:2: expected a single value"},
        {"[1]", "lamp.yaml:1: expected named fields"},
    };
    for (const auto& each : cases) {
        EXPECT_THAT([&] { Read(each.first); }, testing::ThrowsMessage<DataError>(testing::Eq(each.second)));
    }
}

}  // namespace
}  // namespace engine
