/*
 * Turns a label's text into paragraphs of coloured characters and sprites, and back into plain or
 * escaped text. The parser eats its input from the front: each step takes a literal stretch or one
 * whole tag, and a tag that cannot be applied is drawn as text. Characters go to the last
 * paragraph, which therefore has to exist at all times. Open colours are kept on a stack beside
 * the paragraphs, so they carry on across line breaks.
 */
#include "engine/render/text/markup.h"

#include <array>

#include "engine/core/text.h"

namespace engine {
namespace {

constexpr std::string_view kLiteralStart = "<noparse>";
constexpr std::string_view kLiteralEnd = "</noparse>";

template <class T>
struct Named {
    std::string_view name;
    T value;
};

// The icon name views a string literal, which is why parsed characters can keep it without a copy.
// The colour serves when the tag names none.
struct Sprite {
    std::string_view icon;
    std::uint32_t rgba;
};

constexpr auto kSprites = std::to_array<Named<Sprite>>({
    {"5", {"clock", 0xF2F5FFFF}},
    {"8", {"diamond", 0x18DCFFFF}},
    {"9", {"star", 0xFFE100FF}},
    {"11", {"coin", 0xFFC93CFF}},
    {"12", {"trophy", 0xFFEB00FF}},
});

/// Softer than the pure hues, so that they read on dark panels.
constexpr auto kColors = std::to_array<Named<std::uint32_t>>({
    {"black", 0x000000FF},
    {"blue", 0x4D9FFFFF},
    {"green", 0x4BC850FF},
    {"orange", 0xFF7A3DFF},
    {"purple", 0xB06CFFFF},
    {"red", 0xFF4D4DFF},
    {"white", 0xFFFFFFFF},
    {"yellow", 0xFFE100FF},
});

constexpr auto kAlignments = std::to_array<Named<TextAlign>>({
    {"left", TextAlign::Left},
    {"center", TextAlign::Centre},
    {"right", TextAlign::Right},
});

template <class T, std::size_t N>
std::optional<T> LookUp(const std::array<Named<T>, N>& table, std::string_view name) {
    const auto found = std::ranges::find(table, name, &Named<T>::name);
    return found == table.end() ? std::nullopt : std::optional(found->value);
}

// Leaves the text alone when the prefix is absent, so several prefixes can be tried in turn on the
// same view.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<Color> ParseColor(std::string_view text) {
    if (const auto named = LookUp(kColors, text)) return Color::FromRgba(*named);
    // A second '#' has to be refused by itself: "##12345" leaves "#12345", which has the right
    // length but only five digits.
    if (!TakePrefix(text, "#") || text.starts_with('#') || (text.size() != 6 && text.size() != 8))
        return std::nullopt;
    return Color::FromHex(text);
}

class Parser {
public:
    void AddLiteral(std::string_view text) {
        const auto color = colors.empty() ? std::nullopt : std::optional(colors.back());
        for (const char32_t code : DecodeUtf8(text)) {
            // Plain text and noparse stretches come through here too, so a newline breaks the line
            // in them as well.
            if (code == U'\n') {
                BreakLine();
            } else {
                paragraphs.back().characters.push_back({.code = code, .color = color});
            }
        }
    }

    void AddMarkup(std::string_view text) {
        while (!text.empty()) {
            if (TakePrefix(text, kLiteralStart)) {
                TakeLiteral(text, text.find(kLiteralEnd));
                TakePrefix(text, kLiteralEnd);
            } else if (!TakeTag(text)) {
                // The search starts at 1 to step over a '<' that began no tag, so each round takes
                // at least one character. "1 < 2" is taken as "1 " and then "< 2".
                TakeLiteral(text, text.find('<', 1));
            }
        }
    }

    std::vector<Paragraph> Finish() { return std::move(paragraphs); }

private:
    void TakeLiteral(std::string_view& text, std::size_t length) {
        AddLiteral(text.substr(0, length));
        // The length is npos when nothing more was found, and remove_prefix must not go past the
        // end.
        text.remove_prefix(std::min(length, text.size()));
    }

    bool TakeTag(std::string_view& text) {
        if (!text.starts_with('<')) return false;
        // Stopping at either bracket lets a stray '<' before a real tag stay literal, instead of
        // spoiling that tag.
        const std::size_t end = text.find_first_of("<>", 1);
        if (end == std::string_view::npos || text[end] != '>' || !Apply(text.substr(1, end - 1)))
            return false;
        text.remove_prefix(end + 1);
        return true;
    }

    /// False, with nothing changed, for a tag that is unknown or malformed.
    bool Apply(std::string_view tag) {
        if (TakePrefix(tag, "color=")) return PushColor(tag);
        if (TakePrefix(tag, "align=")) return SetAlign(tag);
        if (TakePrefix(tag, "line-height=")) return SetLineHeight(tag);
        if (TakePrefix(tag, "sprite=")) return AddSprite(tag);
        if (tag == "br") BreakLine();
        // With no colour open the end tag still counts as known, so it vanishes rather than being
        // drawn.
        if (tag == "/color" && !colors.empty()) colors.pop_back();
        return tag == "br" || tag == "/color";
    }

    // The line height carries over to the new paragraph, but the alignment does not: it falls back
    // to the style's.
    void BreakLine() { paragraphs.push_back({.lineHeight = paragraphs.back().lineHeight}); }

    bool PushColor(std::string_view value) {
        const auto color = ParseColor(value);
        if (color) colors.push_back(*color);
        return color.has_value();
    }

    bool SetAlign(std::string_view value) {
        const auto align = LookUp(kAlignments, value);
        if (align) paragraphs.back().align = align;
        return align.has_value();
    }

    bool SetLineHeight(std::string_view value) {
        const bool inEms = value.ends_with("em");
        const auto number = ParseNumber<float>(value.substr(0, value.size() - (inEms ? 2 : 0)));
        if (!number || *number < 0) return false;
        // The new value replaces both lengths. "1.5em" loses its last two characters and gives 1.5
        // ems and 0 units; "20" gives 20 units.
        paragraphs.back().lineHeight = inEms ? LineHeight{.ems = *number} : LineHeight{.units = *number};
        return true;
    }

    // For "11 color=red" the number is "11" and " color=red" remains. Anything else after the
    // number, or a bad colour, leaves no colour and refuses the whole tag. Colour tags around a
    // sprite do not tint it.
    bool AddSprite(std::string_view value) {
        const std::string_view number = value.substr(0, value.find(' '));
        const auto sprite = LookUp(kSprites, number);
        if (!sprite) return false;

        value.remove_prefix(number.size());
        std::optional<Color> color;
        if (value.empty()) color = Color::FromRgba(sprite->rgba);
        if (TakePrefix(value, " color=")) color = ParseColor(value);
        if (color) paragraphs.back().characters.push_back({.icon = sprite->icon, .color = color});
        return color.has_value();
    }

    // Starts with one empty paragraph, since adding a character and breaking a line both read
    // back().
    std::vector<Paragraph> paragraphs{1};
    std::vector<Color> colors;
};

}  // namespace

std::string EscapeMarkup(std::string_view text) {
    std::string escaped(kLiteralStart);
    // An end tag in the text itself is split after its '<', where neither half means anything.
    for (std::size_t end = 0; (end = text.find(kLiteralEnd)) != std::string_view::npos;) {
        // The '<' stays inside the first stretch and the rest of the tag opens the next one, so
        // the parser draws both halves and the reader sees the tag whole.
        escaped.append(text.substr(0, end + 1)).append(kLiteralEnd).append(kLiteralStart);
        text.remove_prefix(end + 1);
    }
    return escaped.append(text).append(kLiteralEnd);
}

std::string StripMarkup(std::string_view text) {
    std::u32string seen;
    for (const Paragraph& paragraph : ParseMarkup(text)) {
        for (const MarkedCharacter& character : paragraph.characters) {
            if (character.icon.empty()) seen += character.code;
        }
        seen += U'\n';
    }
    // Drops the newline after the last paragraph. There is at least one paragraph, so the string
    // is not empty here.
    seen.pop_back();
    return EncodeUtf8(seen);
}

std::vector<Paragraph> ParseMarkup(std::string_view text) {
    Parser parser;
    parser.AddMarkup(text);
    return parser.Finish();
}

std::vector<Paragraph> ParsePlainText(std::string_view text) {
    Parser parser;
    parser.AddLiteral(text);
    return parser.Finish();
}

}  // namespace engine
