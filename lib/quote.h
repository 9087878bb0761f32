// Quoting of untrusted bytes for error messages, so that whatever a map file
// holds (control bytes, broken UTF-8, invisible characters) shows up
// unambiguously and harmlessly on a terminal.
#ifndef PONDDIST_QUOTE_H_
#define PONDDIST_QUOTE_H_

#include <string>
#include <string_view>

// One character decoded from the front of `bytes`, which must not be empty.
// `length` is 0 when the bytes there are not a valid UTF-8 encoding (an
// overlong form, an encoded surrogate, above U+10FFFF, or cut short).
struct DecodedChar {
  char32_t codePoint;
  size_t length;
};
DecodedChar decodeUtf8(std::string_view bytes);

// The characters in `bytes` as a UTF-8 reader counts them: one for each
// valid sequence, and one for each byte that is not part of one (which a
// reader shows as U+FFFD).
size_t amountCharacters(std::string_view bytes);

// True for a code point in the Unicode general categories L, M, N, P or S
// (Unicode 15.0.0), and for the ASCII space.
bool isPrintable(char32_t codePoint);

// `bytes` between double quotes. A double quote or backslash gets a
// backslash in front; 0x07..0x0D become \a \b \t \n \v \f \r; other bytes
// below 0x20, 0x7F and every byte that is not part of valid UTF-8 (overlong
// forms and encoded surrogates are invalid) become \xNN; a valid character
// that is not printable becomes \uNNNN, or \UNNNNNNNN above U+FFFF. Hex
// digits are lower case; everything else is copied unchanged.
std::string quoted(std::string_view bytes);

// `bytes` as quoted() writes them between its quotes, but with no quotes
// around them and with a double quote and a backslash copied unchanged: for
// names shown in the running text of a message, where an ordinary name (any
// printable UTF-8) must read exactly as given while a control byte or
// invisible character cannot act on the terminal.
std::string escaped(std::string_view bytes);

// U+FFFD REPLACEMENT CHARACTER in UTF-8: what documents that must be valid
// UTF-8 write in place of a byte that is not.
inline constexpr std::string_view kReplacementCharacter = "\xef\xbf\xbd";

// `bytes` as valid UTF-8: each byte that is not part of a valid sequence
// becomes U+FFFD, the rest is copied unchanged.
std::string validUtf8(std::string_view bytes);

#endif  // PONDDIST_QUOTE_H_
