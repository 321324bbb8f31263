// Cutting record paths apart: side-file names and the time stamp of a record
// file name.
#pragma once

#include <string>
#include <string_view>

// The path up to and including its last '.' (sought in the whole path,
// folders included) followed by ext; empty when the path holds no '.'.
std::string ReplaceRecordExtension(std::string_view path, std::string_view ext);

// The file name of a path: what follows the last '/' or '\', or the whole path.
std::string_view RecordFileName(std::string_view path);

// Hour, minute and second of a record named DDMMYYYYhhmmss.ext: the two
// characters at positions 8, 10 and 12 of the file name, each read as a
// decimal number, 0 when they are missing or not digits.
struct RecordStampTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};
RecordStampTime RecordStampTimeOfPath(std::string_view path);
