#include "game/data/account/account_forms.h"

#include <vector>

#include "engine/core/text.h"

namespace game::AccountForms {
namespace {

constexpr std::size_t kShortestName = 8;
constexpr std::size_t kShortestPassword = 8;

constexpr char32_t kEnd = 0;  ///< Past the last character. NUL itself matches no class, so it never passes.
constexpr char32_t kTab = 0x09, kLineFeed = 0x0A, kReturn = 0x0D, kSpace = 0x20, kQuote = 0x22,
                   kBackslash = 0x5C, kDelete = 0x7F;

/// Non-ASCII letters, as 16-bit units: no surrogates, no non-characters of the Arabic block, no specials.
bool IsWide(char32_t c) {
    return (c >= 0xA0 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFEF);
}
bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAtomSymbol(char32_t c) {
    return c < 0x80 && std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos;
}

/// A character of the unquoted local part.
bool IsAtom(char32_t c) { return IsLower(c) || IsDigit(c) || IsAtomSymbol(c) || IsWide(c); }
/// The first and last character of a label before the last one.
bool IsLabelEdge(char32_t c) { return IsLower(c) || IsDigit(c) || IsWide(c); }
/// The first and last character of the last label, which cannot be a number.
bool IsTopLabelEdge(char32_t c) { return IsLower(c) || IsWide(c); }
/// Anything within the domain.
bool IsDomain(char32_t c) { return IsLabelEdge(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

bool IsBlank(char32_t c) { return c == kSpace || c == kTab; }
/// Plain characters between the quotes: controls but for tab, line feed and return; printable ASCII but for
/// the space, the quote and the backslash; wide letters.
bool IsQuotedText(char32_t c) {
    if (IsWide(c)) return true;
    if (c == 0 || c == kTab || c == kLineFeed || c == kReturn || c == kSpace) return false;
    return c <= kDelete && c != kQuote && c != kBackslash;
}
/// What may follow a backslash between the quotes: any ASCII but NUL and line feed, or a wide letter.
bool IsEscapable(char32_t c) { return (c >= 0x01 && c <= kDelete && c != kLineFeed) || IsWide(c); }

class Scanner {
public:
    explicit Scanner(std::u32string_view text) : text(text) {}

    bool Email() { return LocalPart() && Take('@') && Domain(); }

private:
    char32_t Peek() const { return at < text.size() ? text[at] : kEnd; }
    bool Take(char32_t c) {
        if (Peek() != c) return false;
        ++at;
        return true;
    }

    bool LocalPart() { return Peek() == kQuote ? QuotedString() : DotAtom(); }

    /// Runs of atom characters with single dots between them.
    bool DotAtom() {
        do {
            const std::size_t start = at;
            while (IsAtom(Peek())) ++at;
            if (at == start) return false;
        } while (Take('.'));
        return true;
    }

    bool QuotedString() {
        Take(kQuote);
        for (;;) {
            if (!FoldingWhiteSpace()) return false;
            const char32_t c = Peek();
            if (c == kQuote) {
                ++at;
                return true;
            }
            if (c == kBackslash) {
                ++at;
                if (!IsEscapable(Peek())) return false;
                ++at;
            } else if (IsQuotedText(c)) {
                ++at;
            } else {
                return false;
            }
        }
    }

    /// Takes the white space before the next quoted character, which must be nothing, blanks, or blanks
    /// folded once: any blanks, a CR LF and at least one blank. The whole run is taken, since only a quoted
    /// character may part two runs.
    bool FoldingWhiteSpace() {
        while (IsBlank(Peek())) ++at;
        if (Peek() != kReturn && Peek() != kLineFeed) return true;
        if (!Take(kReturn) || !Take(kLineFeed)) return false;
        const std::size_t start = at;
        while (IsBlank(Peek())) ++at;
        return at > start && Peek() != kReturn && Peek() != kLineFeed;
    }

    /// Labels may hold dots themselves, so the domain is some label, a dot and a last label, perhaps with a
    /// dot after it: the text needs one dot with a label edge before it and a top-label edge after it, and
    /// to start with a label edge and end, before any final dot, with a top-label edge.
    bool Domain() {
        const std::u32string_view domain = text.substr(at);
        for (const char32_t c : domain) {
            if (!IsDomain(c)) return false;
        }
        return DomainUpTo(domain, domain.size()) ||
               (domain.ends_with(U'.') && DomainUpTo(domain, domain.size() - 1));
    }
    static bool DomainUpTo(std::u32string_view domain, std::size_t end) {
        if (end < 3 || !IsLabelEdge(domain[0]) || !IsTopLabelEdge(domain[end - 1])) return false;
        for (std::size_t dot = 1; dot + 1 < end; ++dot) {
            if (domain[dot] == '.' && IsLabelEdge(domain[dot - 1]) && IsTopLabelEdge(domain[dot + 1]))
                return true;
        }
        return false;
    }

    std::u32string_view text;
    std::size_t at = 0;
};

bool IsUtf8(std::string_view text, const std::u32string& decoded) {
    return engine::EncodeUtf8(decoded) == text;
}

}  // namespace

bool IsEmailFormat(std::string_view text) {
    const std::u32string decoded = engine::DecodeUtf8(text);
    if (!IsUtf8(text, decoded)) return false;
    return Scanner(decoded).Email();
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char32_t c : engine::DecodeUtf8(text)) units += c > 0xFFFF ? 2 : 1;
    return units;
}

std::optional<std::string_view> FirstFault(Form form, const Fields& fields) {
    enum class Rule { NAME, EMAIL, PASSWORD, REPEAT };
    const auto broken = [&](Rule rule) -> std::optional<std::string_view> {
        switch (rule) {
            case Rule::NAME:
                if (Utf16Length(fields.username) < kShortestName) return "message_register_user_short";
                break;
            case Rule::EMAIL:
                if (!IsEmailFormat(fields.email)) return "message_register_email_format";
                break;
            case Rule::PASSWORD:
                if (Utf16Length(fields.password) < kShortestPassword)
                    return "message_register_password_short";
                break;
            case Rule::REPEAT:
                if (engine::Trim(fields.password) != engine::Trim(fields.repeatPassword))
                    return "message_register_password_not_match";
                break;
        }
        return std::nullopt;
    };

    // In the order in which each form reports them.
    std::vector<Rule> rules;
    switch (form) {
        case Form::SIGN_IN: rules = {Rule::EMAIL, Rule::PASSWORD}; break;
        case Form::REGISTER: rules = {Rule::NAME, Rule::PASSWORD, Rule::EMAIL, Rule::REPEAT}; break;
        case Form::FORGOTTEN_PASSWORD: rules = {Rule::EMAIL}; break;
        case Form::NEW_PASSWORD: rules = {Rule::EMAIL, Rule::PASSWORD, Rule::REPEAT}; break;
    }
    for (const Rule rule : rules) {
        if (auto fault = broken(rule)) return fault;
    }
    return std::nullopt;
}

}  // namespace game::AccountForms
