// The record kinds 0..55: the extension of each kind's record files and the
// byte layout of its main record file.
#pragma once

#include <string>
#include <string_view>

inline constexpr int kRecordKindCount = 56; // kinds 0..55
inline constexpr int kNoRecordKind = -1;
// Kind 15 shares the extension "dat" with kind 0 and has no file layout.
inline constexpr int kRecordKindWithoutLayout = 15;

// Byte layout of a main record file.
enum class RecordLayout {
    None,    // kind 15 or no kind: no file can be written or read
    Plain,   // kind byte, then the raw signal
    Stamped, // time-stamp bytes, length, zlib stream of the raw signal
    Packed,  // length, zlib stream of an envelope of kind, length and signal
};

// Extension (without the dot) of kinds 1..55; "dat" for 0, 15 and any value
// outside 0..55.
std::string RecordKindExtension(int kind);

// The kind named by a bare extension, a file name or a whole path: when a '.'
// stands at position 1 or later everything up to the last '.' is removed, and
// the rest is compared exactly with each extension. 0 for "dat" (never 15),
// -1 when nothing matches.
int RecordKindFromExtension(std::string_view fileNameOrExtension);

// Layout of a kind's main record file; None for 15 and for values outside 0..55.
RecordLayout RecordKindLayout(int kind);
