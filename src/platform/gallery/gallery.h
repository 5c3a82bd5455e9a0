#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/routine.h"

namespace platform {

/// What a picker says, in the player's language.
struct PickerTexts {
    std::string title;
    std::string cancel;
    std::string empty;  ///< For a folder without pictures.
};

struct SharedFile {
    std::filesystem::path path;
    std::string subject;
    std::string text;
};

/// The device's pictures and its share sheet. A service.
class Gallery {
public:
    virtual ~Gallery() = default;

    /// The file that the player chose; none when they cancelled. Stopping the routine closes the picker.
    virtual engine::Task<std::optional<std::filesystem::path>> PickPicture(PickerTexts texts) = 0;
    /// Offers the file to other programs. Throws `std::runtime_error` when it cannot.
    virtual void Share(const SharedFile& file) = 0;
};

}  // namespace platform
