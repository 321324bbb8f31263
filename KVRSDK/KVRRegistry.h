// String, number and binary values under the maker's key: the product's section
// ("Quorvane") and "GlobalSettings", read and written with the Windows
// rules (strings stored without a terminator, a wrong type reads as absent).
#pragma once

#include "platform/win/WinDefs.h"

#include <QByteArray>
#include <QString>

// The maker's key; a section name is appended to it.
inline constexpr const char* kMakerRegistryKey = "Software\\Velmora Technologies\\";
inline constexpr const char* kProductSection = "Quorvane";
inline constexpr const char* kGlobalSettingsSection = "GlobalSettings";

// The string value; empty when the name is empty, the value is missing, is
// not a string, or is longer than 259 characters.
QString RegReadString(const QString& name, const QString& section);
// Stores the string without a terminating zero. Failures are silent.
void RegWriteString(const QString& name, const QString& value, const QString& section);
// The number value; 0 when the name is empty, the value is missing or is not
// a 4-byte number.
DWORD RegReadDword(const QString& name, const QString& section);
void RegWriteDword(const QString& name, DWORD value, const QString& section);
// The bytes of a binary value; empty when the name is empty, the value is
// missing or is not binary.
QByteArray RegReadBinary(const QString& name, const QString& section);
