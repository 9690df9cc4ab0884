// UTF-8 bytes to and from Java's UTF-16 strings. JNI's own UTF functions use modified UTF-8,
// which writes characters beyond U+FFFF as two 3-byte halves and NUL as two bytes; converting
// through UTF-16 keeps every character whole.
#pragma once
#include <string>
#include <string_view>

namespace eng {

// Bytes that do not read as a character (a stray continuation, a cut or overlong sequence, a
// surrogate, a value beyond U+10FFFF) become U+FFFD, one for each byte that starts no character.
std::u16string utf8ToUtf16(std::string_view bytes);
// A surrogate without its partner becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace eng
