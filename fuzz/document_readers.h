// Small readers of JSON strings, CSV records and XML text, written apart
// from pondmap's writers and by the formats' own rules, so that the fuzz
// target can check that whatever the writers are given, what they write
// reads back.
#ifndef PONDDIST_FUZZ_DOCUMENT_READERS_H_
#define PONDDIST_FUZZ_DOCUMENT_READERS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// True when `bytes` is valid UTF-8 (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// True when `bytes` is valid UTF-8 and every character in it is one that
// XML 1.0 can hold.
bool isXmlCharacterData(std::string_view bytes);

// The value of the JSON string literal that `text` begins with (RFC 8259),
// and moves `text` past it; nothing when it is not one.
std::optional<std::string> readJsonString(std::string_view& text);

// The fields of the one CSV record `text` holds, ended by CR LF (RFC 4180);
// nothing when it is not exactly one well-formed record.
std::optional<std::vector<std::string>> readCsvRecord(std::string_view text);

// The character data of XML text or an attribute value, with the five
// predefined entities read back; nothing when it holds raw markup ("<", a
// bare "&", or `quote`, the attribute's delimiter) or a character XML 1.0
// cannot hold.
std::optional<std::string> readXmlText(std::string_view text, char quote);

#endif  // PONDDIST_FUZZ_DOCUMENT_READERS_H_
