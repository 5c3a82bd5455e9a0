/*
 * Lists a folder's pictures and decodes them, whole or as thumbnails. A thumbnail decodes the full
 * file, picks a sparse grid of samples from its middle and filters just those down to the final
 * size.
 */
#include "platform/gallery/picture_files.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "engine/core/image_file.h"
#include "engine/core/text.h"
#include "platform/storage/file_system.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

/// Samples across each pixel of a thumbnail. Filtering all of a photo would take longer than decoding it.
constexpr int kThumbnailSamples = 3;

bool HasPictureExtension(const fs::path& path) {
    // In lower case, so that "PHOTO.JPG" counts too.
    const std::string extension = engine::ToLowerAscii(path.extension().string());
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

}  // namespace

std::vector<FolderEntry> ListPictures(const fs::path& folder) {
    struct Found {
        FolderEntry entry;
        fs::file_time_type written;
        std::string name;
    };
    std::vector<Found> found;
    std::error_code error;
    // The error code replaces exceptions: a folder that will not open skips the loop, and a
    // failure midway ends it with what was found so far.
    for (fs::directory_iterator item(folder, error); !error && item != fs::end(item); item.increment(error)) {
        const fs::path& path = item->path();
        const std::string name = engine::ToLowerAscii(path.filename().string());
        if (name.starts_with('.')) continue;

        std::error_code ignored;
        if (item->is_directory(ignored)) {
            // The latest possible time puts folders ahead of files, and being equal among them it
            // leaves their order to the names.
            found.push_back({{path, true}, fs::file_time_type::max(), name});
        } else if (HasPictureExtension(path) && item->is_regular_file(ignored)) {
            found.push_back({{path, false}, item->last_write_time(ignored), name});
        }
    }
    std::ranges::sort(found, [](const Found& a, const Found& b) {
        // The times are swapped between the sides and the names are not: newest first, then names
        // ascending, regardless of ASCII case.
        return std::tie(b.written, a.name) < std::tie(a.written, b.name);
    });

    std::vector<FolderEntry> entries(found.size());
    std::ranges::transform(found, entries.begin(), &Found::entry);
    return entries;
}

engine::Pixmap ReadPicture(const fs::path& file) {
    const auto bytes = FileSystem().Read(file, kLargestPictureFile);
    if (!bytes) throw std::runtime_error("there is no file " + file.string());
    return engine::DecodePicture(*bytes);
}

engine::Pixmap ReadThumbnail(const fs::path& file, int width, int height) {
    const engine::Pixmap whole = ReadPicture(file);
    engine::Pixmap samples(width * kThumbnailSamples, height * kThumbnailSamples);
    // The smaller ratio keeps the grid inside the picture and crops the longer side. For 4000 x
    // 3000 and a thumbnail of 100 x 100 the grid is 300 x 300 and the step min(13.3, 10) = 10.
    const double step = std::min(static_cast<double>(whole.width) / samples.width,
                                 static_cast<double>(whole.height) / samples.height);
    const auto source = [step](int index, int count, int wholeCount) {
        // Centres the grid: in that example columns run from (4000 - 2990) / 2 = 505 to 3495, and
        // rows from 5 to 2995.
        return static_cast<int>((wholeCount + (2 * index + 1 - count) * step) / 2);
    };
    for (int y = 0; y < samples.height; ++y) {
        const int row = source(y, samples.height, whole.height);
        for (int x = 0; x < samples.width; ++x) {
            samples.At(x, y) = whole.At(source(x, samples.width, whole.width), row);
        }
    }
    return engine::Resized(samples, width, height);
}

}  // namespace platform
