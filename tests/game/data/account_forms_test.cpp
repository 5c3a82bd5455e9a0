#include "game/data/account/account_forms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <regex>
#include <string>

namespace game::AccountForms {
namespace {

struct EmailCase {
    std::string text;
    bool isEmail;
};

TEST(EmailFormat, AcceptsTheServersLanguageExactly) {
    const EmailCase cases[] = {
        {"driver@example.com", true},
        {"a@b.c", true},
        {"night.runner+drift@track-5.example.org", true},
        {"!#$%&'*+-/=?^_`{|}~@example.com", true},
        {"x@example.com.", true},  // A final dot is allowed.
        {"x@1.a", true},           // A label may start with a digit...
        {"x@a.1", false},          // ...the last one may not end with one...
        {"x@a.b1c", true},         // ...but may hold one.
        {"x@a-b.c_d~e", true},
        {"x@a..b.c", true},  // Labels may hold dots, as the server's rule has it.
        {"x@a.-b", false},
        {"x@-a.b", false},
        {"x@a-.b", false},
        {"x@a.b-", false},
        {"x@example", false},  // At least two labels.
        {"x@.example.com", false},
        {"x@example.com..", false},
        {"Driver@example.com", false},  // Case-sensitive: capitals only inside quotes.
        {"driver@Example.com", false},
        {"\"Driver\"@example.com", true},
        {"\"two words\"@example.com", true},
        {"\"\"@example.com", true},
        {"\" \"@example.com", true},
        {"\"a\\\"b\"@example.com", true},  // An escaped quote.
        {"\"a\\\\\"@example.com", true},
        {"\"a\"b\"@example.com", false},
        {"\"a\\\"@example.com", false},     // The escape takes the closing quote.
        {"\"a\r\n b\"@example.com", true},  // Folded white space.
        {"\"a \r\n\tb\"@example.com", true},
        {"\"a\r\nb\"@example.com", false},  // A fold must be followed by a blank.
        {"\"a\r\n\r\n b\"@example.com", false},
        {"\"a\nb\"@example.com", false},
        {"\"a\rb\"@example.com", false},
        {"\"a\\\nb\"@example.com", false},  // No escaped line feed.
        {"\"a\\\rb\"@example.com", true},
        {std::string("\"a\x01") + "b\"@example.com", true},
        {std::string("\"a\0b\"@example.com", 16), false},
        {"\"@\"@example.com", true},
        {"\"a\"x@example.com", false},
        {"a.@example.com", false},
        {".a@example.com", false},
        {"a..b@example.com", false},
        {"@example.com", false},
        {"a@", false},
        {"", false},
        {"a@b@example.com", false},
        {"a b@example.com", false},
        {" a@example.com", false},
        {"a@example.com ", false},
        {"a@example.com\n", false},
        {"pilote.\xC3\xA9t\xC3\xA9@\xC3\xA9t\xC3\xA9.fr", true},  // Non-ASCII letters.
        {"\xC3\x80@x.com", true},                                 // U+00C0 is in the wide range.
        {"\xC2\x9F@x.com", false},                                // U+009F is not.
        {"\xEF\xB7\x90@x.com", false},                            // U+FDD0, a non-character.
        {"\xEF\xBF\xB0@x.com", false},                            // U+FFF0.
        {"\xF0\x9F\x9A\x97@x.com", false},  // Beyond U+FFFF: two units that never match.
        {"a@x.\xE5\x9B\xBD", true},         // A top label in another script.
        {"\xC3@x.com", false},              // Not UTF-8.
        {"\xEF\xBF\xBD@x.com", false},  // U+FFFD, which stands for bytes that are not UTF-8, is no letter.
    };
    for (const EmailCase& c : cases) EXPECT_EQ(IsEmailFormat(c.text), c.isEmail) << '"' << c.text << '"';
}

/// Beside a regular-expression engine on short texts, where backtracking costs nothing: the server's pattern
/// as it reads for ASCII, where its classes of wide letters match nothing.
TEST(EmailFormat, AgreesWithThePatternOnShortAsciiTexts) {
    const std::regex pattern(
        R"(^((([a-z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~])+(\.([a-z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~])+)*)|((\x22)((((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(([\x01-\x08\x0b\x0c\x0e-\x1f\x7f]|\x21|[\x23-\x5b]|[\x5d-\x7e])|(\\([\x01-\x09\x0b\x0c\x0d-\x7f]))))*(((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(\x22)))@((([a-z]|\d)|(([a-z]|\d)([a-z]|\d|-|\.|_|~)*([a-z]|\d)))\.)+(([a-z])|(([a-z])([a-z]|\d|-|\.|_|~)*([a-z])))\.?$)");
    // Letters often, so that many texts pass.
    const std::string_view letters[] = {
        "a",  "a",  "a", "b",  "z",    "Q",  "7",  ".",    ".",    "-", "_",   "~",        "!",     "{",
        "\"", "\\", " ", "\t", "\r\n", "\r", "\n", "\x01", "\x7f", "@", "a.b", "\" \r\n ", "\"ab\""};
    std::mt19937 random(20261230);
    // Most pieces keep to the first few, which make up most addresses.
    const auto piece = [&](int longest) {
        std::string text;
        const std::size_t last = random() % 4 == 0 ? std::size(letters) - 1 : 8;
        for (int n = std::uniform_int_distribution(0, longest)(random); n > 0; --n)
            text += letters[std::uniform_int_distribution<std::size_t>(0, last)(random)];
        return text;
    };
    int accepted = 0;
    for (int i = 0; i < 30'000; ++i) {
        const std::string text = i % 3 == 0   ? piece(8)
                                 : i % 3 == 1 ? piece(4) + "@" + piece(5)
                                              : piece(3) + "@" + piece(3) + "." + piece(3);
        const bool expected = std::regex_search(text, pattern);
        accepted += expected;
        ASSERT_EQ(IsEmailFormat(text), expected) << '"' << text << '"';
    }
    EXPECT_GT(accepted, 200);  // Or the texts would test nothing.
}

/// Inputs on which a backtracking engine tries every way to split the text, each a few kilobytes long.
TEST(EmailFormat, TakesLinearTimeOnHostileInput) {
    constexpr int kLength = 200'000;
    std::string dots;
    for (int i = 0; i < kLength / 2; ++i) dots += "a.";
    const std::string cases[] = {
        "x@" + dots + "1",  // Almost a domain: the last label ends in a digit.
        "x@" + std::string(kLength, 'a') + "-",
        std::string(kLength, 'a') + "!",         // A local part that never reaches "@".
        "\"" + std::string(kLength, ' ') + "a",  // Quoted white space that never closes.
        "\"" +
            [] {
                std::string folds;
                for (int i = 0; i < kLength / 4; ++i) folds += " \r\n ";
                return folds;
            }() +
            "@x.com",
        dots + "@" + dots + ".",
    };
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& text : cases) EXPECT_FALSE(IsEmailFormat(text)) << text.substr(0, 40);
    EXPECT_TRUE(IsEmailFormat("x@" + dots + "b"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(AccountFormRules, EachFormReportsItsFirstBrokenRule) {
    const Fields good{.username = "night_runner",
                      .email = "driver@example.com",
                      .password = "sideways",
                      .repeatPassword = "sideways"};
    struct Case {
        Form form;
        Fields fields;
        std::optional<std::string_view> fault;
    };
    const auto with = [&](auto change) {
        Fields fields = good;
        change(fields);
        return fields;
    };
    const Case cases[] = {
        {Form::SIGN_IN, good, std::nullopt},
        {Form::SIGN_IN, with([](Fields& f) { f.email = "Driver@example.com"; }),
         "message_register_email_format"},
        {Form::SIGN_IN, with([](Fields& f) { f.password = "sevench"; }), "message_register_password_short"},
        // Counted in 16-bit units: seven letters and one beyond U+FFFF make nine.
        {Form::SIGN_IN, with([](Fields& f) { f.password = "sevench\xF0\x9F\x9A\x97"; }), std::nullopt},
        {Form::SIGN_IN, with([](Fields& f) { f.password = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"; }),
         "message_register_password_short"},
        // The sign-in has no repeat.
        {Form::SIGN_IN, with([](Fields& f) { f.repeatPassword = "other"; }), std::nullopt},
        {Form::REGISTER, good, std::nullopt},
        // The name is checked before everything else.
        {Form::REGISTER, with([](Fields& f) {
             f.username = "seven_7";
             f.email = "bad";
             f.password = "x";
         }),
         "message_register_user_short"},
        {Form::REGISTER, with([](Fields& f) {
             f.email = "bad";
             f.password = "x";
         }),
         "message_register_password_short"},
        {Form::REGISTER, with([](Fields& f) {
             f.email = "bad";
             f.repeatPassword = "x";
         }),
         "message_register_email_format"},
        {Form::REGISTER, with([](Fields& f) { f.repeatPassword = "sidewayz"; }),
         "message_register_password_not_match"},
        // Trimmed for the comparison only: the blank counts towards the length.
        {Form::REGISTER, with([](Fields& f) {
             f.password = "sideway ";
             f.repeatPassword = "sideway";
         }),
         std::nullopt},
        {Form::REGISTER, with([](Fields& f) {
             f.password = " sidewa ";
             f.repeatPassword = "sidewa";
         }),
         std::nullopt},
        {Form::REGISTER, with([](Fields& f) { f.repeatPassword = "SIDEWAYS"; }),
         "message_register_password_not_match"},
        {Form::FORGOTTEN_PASSWORD, with([](Fields& f) {
             f.password = "";
             f.username = "";
         }),
         std::nullopt},
        {Form::FORGOTTEN_PASSWORD, with([](Fields& f) { f.email = "driver@example"; }),
         "message_register_email_format"},
        {Form::NEW_PASSWORD, with([](Fields& f) { f.username = ""; }), std::nullopt},
        {Form::NEW_PASSWORD, with([](Fields& f) { f.email = ""; }), "message_register_email_format"},
        {Form::NEW_PASSWORD, with([](Fields& f) { f.password = "short"; }),
         "message_register_password_short"},
        {Form::NEW_PASSWORD, with([](Fields& f) { f.repeatPassword = ""; }),
         "message_register_password_not_match"},
    };
    int i = 0;
    for (const Case& c : cases) EXPECT_EQ(FirstFault(c.form, c.fields), c.fault) << "case " << i++;
}

}  // namespace
}  // namespace game::AccountForms
