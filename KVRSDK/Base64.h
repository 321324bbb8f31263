// Base64 (the standard alphabet of RFC 4648) over byte strings, with a line
// break after every 72 characters: mail attachments and the cloud settings
// file name use it.
#pragma once

#include "platform/win/WinDefs.h"

#include <QByteArray>

// 'A'-'Z', 'a'-'z', '0'-'9', '+', '/': value v is the character at v.
extern const QByteArray Base64Alphabet;

// The Base64 text of length bytes, CR LF after every 72 characters.
QByteArray Base64Encode(const unsigned char* data, int length);
QByteArray Base64Encode(const QByteArray& data);
// The bytes of a Base64 text; line breaks are skipped and decoding stops at
// '=' or at the first character outside the alphabet.
QByteArray Base64Decode(const QByteArray& text);
BOOL IsBase64Char(char c);
