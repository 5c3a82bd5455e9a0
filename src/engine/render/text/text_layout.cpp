#include "engine/render/text/text_layout.h"

#include <span>
#include <utility>

#include "engine/render/text/markup.h"
#include "engine/render/text/shaping.h"

namespace engine {
namespace {

constexpr float kShrinkStep = 0.97f;
constexpr float kTolerance = 0.01f;  ///< Units. A box made from a text's own extent must hold that text.
constexpr float kSameRowEms = 0.1f;  ///< A line break that drops by less puts two lines side by side.
constexpr float kSideGapEms = 0.5f;  ///< The least room between such lines.

using Cells = std::span<const TextCell>;

struct ShapedParagraph {
    std::vector<TextCell> cells;
    std::size_t characterCount = 0;
    TextAlign align = TextAlign::Left;
    LineHeight lineHeight;
};

struct Line {
    Cells cells;
    TextAlign align = TextAlign::Left;
    bool ellipsis = false;
};

/// The lines on one baseline: nearly always just one.
struct Row {
    std::vector<Line> lines;
    float drop = 0;  ///< Units below the first baseline.
};

Cells WithoutTrailingSpaces(Cells cells) {
    while (!cells.empty() && cells.back().isSpace) cells = cells.first(cells.size() - 1);
    return cells;
}

float ShareBefore(TextAlign align) {
    return align == TextAlign::Left ? 0 : align == TextAlign::Centre ? 0.5f : 1;
}

float ShareAbove(VerticalAlign align) {
    return align == VerticalAlign::Top ? 0 : align == VerticalAlign::Middle ? 0.5f : 1;
}

/// Fits one text into one box. Widths are in units at the size being tried.
class Typesetter {
public:
    Typesetter(const Fonts& fonts, std::string_view text, const TextStyle& style, Vec2 box)
        : fonts(fonts), style(style), box(box), size(style.size) {
        for (const Paragraph& paragraph : style.markup ? ParseMarkup(text) : ParsePlainText(text)) {
            paragraphs.push_back({ShapeCharacters(fonts, paragraph.characters, style),
                                  paragraph.characters.size(), paragraph.align.value_or(style.align),
                                  paragraph.lineHeight.value_or(LineHeight{.ems = style.lineHeight})});
        }
    }

    TextLayout LayOut() {
        const float smallest = std::max(style.minSize, 1.0f);
        BreakIntoRows();
        while (size > smallest && (splitWord || !Fits())) {
            size = std::max(size * kShrinkStep, smallest);
            BreakIntoRows();
        }
        if (!Fits() && style.face != FontFace::Icons) Cut();
        return Place();
    }

private:
    float Advance(Cells cells) const {
        float ems = 0;
        for (const TextCell& cell : cells) ems += cell.advance;
        return ems * size;
    }

    float Width(const Line& line) const {
        const float advance = Advance(line.cells) + (line.ellipsis ? Advance(ellipsis) : 0);
        return advance > 0 ? advance - style.tracking * size : 0;
    }

    float Width(const Row& row) const {
        float width = -kSideGapEms * size;
        for (const Line& line : row.lines) width += Width(line) + kSideGapEms * size;
        return width;
    }

    bool FitsAcross(const Row& row) const { return Width(row) <= box.x + kTolerance; }

    /// Only the letters need room, not the leading around them; and the first row always stays.
    bool FitsDown(const Row& row) const {
        return row.drop == 0 || row.drop + std::min(style.lineHeight, 1.0f) * size <= box.y + kTolerance;
    }

    bool Fits() const {
        return std::ranges::all_of(rows, [this](const Row& row) { return FitsAcross(row) && FitsDown(row); });
    }

    /// How many cells fit in `room`.
    std::size_t CountFitting(Cells cells, float room) const {
        float width = -style.tracking * size;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            width += cells[i].advance * size;
            if (width > room + kTolerance) return i;
        }
        return cells.size();
    }

    void BreakIntoRows() {
        rows.clear();
        splitWord = false;
        float drop = 0;
        bool joinsPrevious = false;
        for (const ShapedParagraph& paragraph : paragraphs) {
            const float step = paragraph.lineHeight.At(size);
            const bool joinsNext = step < kSameRowEms * size;
            Cells rest = paragraph.cells;
            do {
                const bool wraps = style.wrap && !joinsPrevious && !joinsNext;
                if (!joinsPrevious) rows.push_back({.drop = drop});
                rows.back().lines.push_back(
                    {wraps ? TakeLine(rest) : std::exchange(rest, {}), paragraph.align});
                if (!joinsNext) drop += step;
            } while (!rest.empty());
            joinsPrevious = joinsNext;
        }
    }

    /// Takes the words that fit across the box from the front of `rest`, or else a piece of the first one.
    Cells TakeLine(Cells& rest) {
        const std::size_t fitting = CountFitting(rest, box.x);
        if (fitting == rest.size()) return std::exchange(rest, {});

        std::size_t end = fitting;
        while (end > 0 && !rest[end].isSpace) --end;
        if (end == 0) {
            end = std::max<std::size_t>(fitting, 1);
            splitWord = true;
        }
        const Cells line = WithoutTrailingSpaces(rest.first(end));
        while (end < rest.size() && rest[end].isSpace) ++end;
        rest = rest.subspan(end);
        return line;
    }

    void Cut() {
        const MarkedCharacter dots{.code = U'\u2026'};
        ellipsis = ShapeCharacters(fonts, {&dots, 1}, style);
        if (std::erase_if(rows, [this](const Row& row) { return !FitsDown(row); }) > 0) {
            rows.back().lines.front().ellipsis = true;
        }

        // Of lines side by side the first is a caption and the last its value, which matters more.
        for (Row& row : rows) {
            for (Line& line : row.lines) {
                if (FitsAcross(row)) break;
                line.ellipsis = true;
                const float room = box.x - (Width(row) - Width(line)) - Advance(ellipsis);
                line.cells = WithoutTrailingSpaces(line.cells.first(CountFitting(line.cells, room)));
            }
        }
    }

    TextLayout Place() const {
        TextLayout layout;
        for (const Row& row : rows) layout.extent.x = std::max(layout.extent.x, Width(row));
        layout.extent.y = rows.back().drop + style.lineHeight * size;
        const Vec2 room = glm::mix(box, layout.extent, glm::isinf(box));

        // Capitals stand in the middle of their line. Text taller than its box overhangs it evenly.
        const float spare = room.y - layout.extent.y;
        const float top = room.y - spare * (spare < 0 ? 0.5f : ShareAbove(style.verticalAlign));
        const float firstBaseline = top - (style.lineHeight + fonts.Face(style.face).CapHeight()) * size / 2;

        for (const Row& row : rows) {
            for (const Line& line : row.lines) {
                const Vec2 pen((room.x - Width(line)) * ShareBefore(line.align), firstBaseline - row.drop);
                PlaceLine(line, pen, layout.glyphs);
                if (paragraphs.size() == 1 && rows.size() == 1) layout.carets = Carets(line, pen.x);
            }
        }
        return layout;
    }

    void PlaceLine(const Line& line, Vec2 pen, std::vector<PlacedGlyph>& glyphs) const {
        const auto place = [&](const TextCell& cell, std::optional<Color> color) {
            const PlacedGlyph& glyph = cell.glyph;
            if (!cell.isSpace)
                glyphs.push_back({glyph.face, glyph.id, pen + glyph.pen * size, glyph.size * size, color});
            pen.x += cell.advance * size;
        };
        for (const TextCell& cell : line.cells) place(cell, cell.glyph.color);
        if (line.ellipsis)
            place(ellipsis.front(), line.cells.empty() ? std::nullopt : line.cells.back().glyph.color);
    }

    /// A character without a cell of its own, such as an accent or one that was cut, takes no room.
    std::vector<float> Carets(const Line& line, float x) const {
        std::vector<float> carets;
        for (const TextCell& cell : line.cells) {
            carets.resize(cell.character + 1, x);
            x += cell.advance * size;
        }
        carets.resize(paragraphs.front().characterCount + 1, x);
        return carets;
    }

    const Fonts& fonts;
    const TextStyle& style;
    Vec2 box;
    float size;
    std::vector<ShapedParagraph> paragraphs;
    std::vector<TextCell> ellipsis;
    std::vector<Row> rows;
    bool splitWord = false;  ///< Smaller text reads better than a word in two pieces.
};

}  // namespace

TextLayout LayOutText(const Fonts& fonts, std::string_view text, const TextStyle& style, Vec2 box) {
    return Typesetter(fonts, text, style, box).LayOut();
}

}  // namespace engine
