// UTF-8 to and from UTF-16, the way strings cross into Java and back.
#include <gtest/gtest.h>

#include "platform/host/utf16.h"

namespace {

using eng::utf16ToUtf8;
using eng::utf8ToUtf16;

// Each row is checked in both directions. The strings with a NUL inside are built with an explicit
// length of 3, or they would end at the NUL. U+1F600 takes four bytes in UTF-8 and a surrogate
// pair in UTF-16.
TEST(Utf16Test, EveryCharacterCrossesWholeBothWays) {
    const struct {
        const char* what;
        std::string bytes;
        std::u16string units;
    } table[] = {
        {"ASCII", "busView", u"busView"},
        {"empty", "", u""},
        {"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two-byte", "Gr\xC3\xB6\xC3\x9F" "e", u"Gr\u00F6\u00DFe"},
        {"three-byte", "\xE2\x9C\x93", u"\u2713"},
        {"beyond U+FFFF", "\xF0\x9F\x98\x80!", u"\U0001F600!"},
        {"highest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const auto& t : table) {
        EXPECT_EQ(utf8ToUtf16(t.bytes), t.units) << t.what;
        EXPECT_EQ(utf16ToUtf8(t.units), t.bytes) << t.what;
    }
}

// Each byte that cannot be used gives one U+FFFD, and decoding goes on at the next byte: E2 9C
// followed by a gives two replacements and keeps the a. These rows go one way, as a replacement
// does not tell which bytes it stood for.
TEST(Utf16Test, BadInputBecomesReplacementCharacters) {
    const struct {
        const char* what;
        std::string bytes;
        std::u16string units;
    } fromUtf8[] = {
        {"stray continuation", "a\x80" "b", u"a\uFFFDb"},
        {"cut sequence, next byte kept", "\xE2\x9C" "a", u"\uFFFD\uFFFDa"},
        {"overlong NUL (modified UTF-8)", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"surrogate half (CESU-8)", "\xED\xA0\xBD", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"sequence cut at the end", "ok\xF0\x9F", u"ok\uFFFD\uFFFD"},
    };
    for (const auto& t : fromUtf8) EXPECT_EQ(utf8ToUtf16(t.bytes), t.units) << t.what;

    const struct {
        const char* what;
        std::u16string units;
        std::string bytes;
    } fromUtf16[] = {
        {"lone high surrogate", std::u16string{char16_t(0xD83D), u'x'}, "\xEF\xBF\xBDx"},
        {"lone low surrogate", std::u16string{char16_t(0xDE00)}, "\xEF\xBF\xBD"},
        {"high at the end", std::u16string{u'a', char16_t(0xD800)}, "a\xEF\xBF\xBD"},
    };
    for (const auto& t : fromUtf16) EXPECT_EQ(utf16ToUtf8(t.units), t.bytes) << t.what;
}

}  // namespace
