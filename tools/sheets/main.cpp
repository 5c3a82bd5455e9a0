// Photographs cars, rims and spoilers in the showroom, onto contact sheets; lays out the decal brushes.

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <map>

#include "engine/core/image_file.h"
#include "game/shell/car_names.h"
#include "sheets/brush_sheet.h"
#include "sheets/studio.h"

namespace {

using engine::Pixmap;
using sheets::Shot;
using sheets::Studio;

// Each entry holds eye, target and field of view. The keys are also the values that `--views`
// accepts, and `TakePictures` falls back on "wheel", "tail" and "front", so those three must stay.
const std::map<std::string, Shot> kViews{
    {"front", {{-6.2f, 1.8f, 6.6f}, {0, 0.6f, 0.2f}, 17.5f}},
    {"rear", {{-5.6f, 2.2f, -7.0f}, {0, 0.62f, -0.2f}, 17.5f}},
    {"side", {{-9.5f, 1.0f, 0}, {0, 0.68f, 0}, 18}},
    {"chase", {{1.4f, 1.8f, -4.8f}, {0, 0.7f, 0}, 42}},
    {"tail", {{-3.6f, 2.0f, -5.6f}, {0, 0.95f, -1.6f}, 17}},
    {"wheel", {{-3.6f, 0.6f, 2.1f}, {-0.85f, 0.33f, 1.3f}, 15}},
};

struct Options {
    std::string subject;
    std::filesystem::path file;
    std::vector<int> cars;
    std::vector<std::string> views;
    int width = 480;
    int columns = 4;
    // -1 keeps the spoiler of each car's stock look.
    int spoiler = -1;
};

// Fills the sheet row by row. All pictures must have the size of the first, and an empty list
// throws at `at(0)`. Five pictures in 4 columns need (5 + 3) / 4 = 2 rows: the fifth starts the
// second row, and the rest of that row stays black.
Pixmap Arrange(const std::vector<Pixmap>& pictures, int columns) {
    const int width = pictures.at(0).width;
    const int height = pictures.at(0).height;
    const int count = static_cast<int>(pictures.size());
    // Fewer pictures than columns make a narrower sheet, not one with empty columns.
    Pixmap sheet(width * std::min(columns, count), height * ((count + columns - 1) / columns),
                 {0, 0, 0, 255});
    for (int i = 0; i < count; ++i) {
        for (int y = 0; y < height; ++y) {
            std::copy_n(&pictures[i].At(0, y), width,
                        &sheet.At(i % columns * width, i / columns * height + y));
        }
    }
    return sheet;
}

// Takes its options by value because it fills in the defaults itself. Pictures come out grouped by
// car, then by design, then by view, which is the order in which `Arrange` lays them out.
std::vector<Pixmap> TakePictures(Options options) {
    const bool rims = options.subject == "rims";
    const bool spoilers = options.subject == "spoilers";
    if (options.views.empty()) options.views = {rims ? "wheel" : spoilers ? "tail" : "front"};
    if (options.cars.empty()) {
        // Rims and spoilers are shown on car 0 alone unless cars are named, while "cars" goes
        // through the whole list.
        options.cars.resize(rims || spoilers ? 1 : game::Helper::CarNames.size());
        std::iota(options.cars.begin(), options.cars.end(), 0);
    }

    // Rims get square pictures, the other subjects 16:9 ones: a width of 480 gives a height of
    // 270.
    Studio studio({options.width, rims ? options.width : options.width * 9 / 16});
    std::vector<Pixmap> pictures;
    for (const int car : options.cars) {
        game::CarSkinData skin = studio.ShowCar(game::Helper::CarNames.at(car));
        // Set before the designs are tried, so it holds for cars and rims, but the "spoilers" loop
        // below overwrites it with each design in turn.
        if (options.spoiler >= 0) skin.spoilerIndex = options.spoiler;
        const int designs = rims ? game::kRimDesignCount : spoilers ? game::kSpoilerDesignCount : 1;
        for (int design = 0; design < designs; ++design) {
            if (rims) skin.wheelRimIndex = design;
            if (spoilers) skin.spoilerIndex = design;
            studio.ShowLook(skin);
            for (const std::string& view : options.views)
                pictures.push_back(studio.Photograph(kViews.at(view)));
        }
    }
    return pictures;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App commandLine("Photographs Zentrova's art onto a contact sheet.");
    commandLine.add_option("subject", options.subject)
        ->required()
        ->check(CLI::IsMember({"cars", "rims", "spoilers", "brushes"}));
    commandLine.add_option("file", options.file, "The PNG file to write")->required();
    commandLine.add_option("--cars", options.cars, "Car indices")->delimiter(',')->check(CLI::Range(0, 19));
    commandLine.add_option("--views", options.views)->delimiter(',')->check(CLI::IsMember(kViews));
    commandLine.add_option("--spoiler", options.spoiler, "Instead of each car's own")
        ->check(CLI::Range(0, 21));
    commandLine.add_option("--width", options.width, "Of one picture")->check(CLI::Range(64, 3840));
    commandLine.add_option("--columns", options.columns)->check(CLI::Range(1, 20));
    // Returns from `main` at once when the options do not parse, or when only help was asked for.
    CLI11_PARSE(commandLine, argc, argv);

    try {
        // Brushes are drawn without starting the game, and of the optional settings only the width
        // matters to them.
        const Pixmap sheet = options.subject == "brushes" ? sheets::BrushSheet(options.width)
                                                          : Arrange(TakePictures(options), options.columns);
        platform::FileSystem().WriteWhole(options.file, engine::EncodePng(sheet));
    } catch (const std::exception& error) {
        fmt::print(stderr, "zentrova-sheets: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
