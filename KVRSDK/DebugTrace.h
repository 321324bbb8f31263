// Diagnostic lines of the foundation classes for a developer: they go to the
// program's debug output (standard error) with the source file and line and
// never reach the user.
#pragma once

#include <QString>

// Writes "\t\t", a row of 48 '=', a blank, the text and CR LF, then the place.
void DebugTrace(const char* file, int line, const QString& text);
// Writes the text as it stands, with the place.
void DebugTraceRaw(const char* file, int line, const QString& text);

#define KVR_DEBUG_TRACE(text) DebugTrace(__FILE__, __LINE__, (text))
