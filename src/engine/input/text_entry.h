#pragma once

#include <string>

namespace engine {

/// What a text field needs of the system. This base keeps a private clipboard, for running without a window.
class TextEntry {
public:
    virtual ~TextEntry() = default;

    /// Starts or stops typed text arriving, and with it any on-screen keyboard.
    virtual void SetTyping(bool /*typing*/) {}
    virtual std::string ReadClipboard() { return clipboard; }
    virtual void WriteClipboard(const std::string& text) { clipboard = text; }

private:
    std::string clipboard;
};

}  // namespace engine
