/*
 * Checks the text helpers on awkward input: broken UTF-8, empty pieces and near-numbers.
 */
#include "engine/core/text.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

TEST(Text, BrokenUtf8IsReplacedAndTheRestSurvives) {
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("aé€😀")), "aé€😀");
    // Each stray byte gets its own mark, so the cut-off three-byte sequence at the end leaves two.
    EXPECT_EQ(DecodeUtf8("x\xFFy\xE2\x82"), U"x\uFFFDy\uFFFD\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xC0\x80"), U"\uFFFD\uFFFD");
}

TEST(Text, SplittingKeepsEmptyPieces) {
    EXPECT_THAT(Split(",a,", ','), ElementsAre("", "a", ""));
    // "\r\n" counts as one break, and a break at the very end adds no empty line.
    EXPECT_THAT(SplitLines("a\r\n\nb\rc\n"), ElementsAre("a", "", "b", "c"));
    EXPECT_EQ(Trim(" \ta b\r\n"), "a b");
    EXPECT_EQ(Trim("  "), "");
}

TEST(Text, ANumberIsFiniteAndTheWholeText) {
    EXPECT_EQ(ParseNumber<float>("-1.5e2"), -150);
    for (const char* text : {"", " 1", "1x", "nan", "inf", "1e99"})
        EXPECT_FALSE(ParseNumber<float>(text)) << text;
    // The second is one more than the largest 32-bit int.
    for (const char* text : {"1.5", "2147483648"}) EXPECT_FALSE(ParseNumber<int>(text)) << text;
}

}  // namespace
}  // namespace engine
