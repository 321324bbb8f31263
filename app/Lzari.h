// LZARI, the 1989 coder of the previous program's transfer packages: LZSS
// string matching in a 4096-byte ring buffer with adaptive arithmetic coding
// of literals and match lengths and a fixed model of match positions. A coded
// file is the decoded length as a little-endian u32 followed by the bit
// stream. Every call codes with a state of its own, so calls on several
// threads do not disturb each other.
#pragma once

#include "platform/win/WinDefs.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace lzari {

// The whole input coded, length field included.
QByteArray Encode(const QByteArray& input);
// Decodes a coded buffer into *output. False when the length field is cut
// short or when the bit stream ends (or turns out corrupt) long before the
// stated number of bytes has been produced; *output then holds what was
// decoded up to there.
bool Decode(const QByteArray& coded, QByteArray* output);

} // namespace lzari

// Codes the file inPath into outPath (encode TRUE: encode, else decode). The
// paths are 8-bit text in the local encoding. The output is written to a
// temporary name and renamed into place only when the coding succeeded.
BOOL LzariCodeFile(const char* inPath, const char* outPath, BOOL encode);
BOOL LzariCodeFileW(const QString& inPath, const QString& outPath, BOOL encode);
// The same over two open devices, which stay open. Encoding takes the whole
// input (it must be seekable); decoding starts at the input's current position
// and writes at the output's current position. FALSE for a null device.
BOOL LzariCodeStream(QIODevice* in, QIODevice* out, BOOL encode);
