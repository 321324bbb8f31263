// The system's ANSI code page, Windows-1252, for texts that leave or enter
// the program as bytes (recorder names in HID packets, for example). One
// conversion for every program, with no Qt, so the same name always becomes
// the same bytes. A character without a byte of its own becomes '?', as
// Windows converts it without a best-fit table.
#pragma once

#include <string>
#include <string_view>

namespace platform::text {

// UTF-16 to Windows-1252: one byte a character; '?' for a character the code
// page lacks and for each half of a broken surrogate pair, one '?' for a
// whole pair.
std::string ToAnsi(std::u16string_view text);

// Windows-1252 to UTF-16: one character a byte. The five bytes the code page
// leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
// characters of the same number, as Windows reads them.
std::u16string FromAnsi(std::string_view bytes);

} // namespace platform::text
