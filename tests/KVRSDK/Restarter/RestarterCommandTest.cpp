/*
 * Checks, case by case from tables, the two parsers that the restarter's arguments pass through.
 * The first turns the argument list into a command with a program, a parameter text, a process id
 * kept as text and a wait time in milliseconds. The second splits such a parameter text into
 * single arguments by the Windows quoting rules. The cases share no state.
 */
#include "KVRSDK/Restarter/RestarterCommand.h"
#include "KVRSDK/Restarter/WindowsCommandLine.h"

#include <gtest/gtest.h>

using namespace restarter;

namespace {

struct ParseCase {
    const char* label;
    QStringList arguments;
    const char* exec;
    const char* param;
    const char* proc;
    int timeoutMs;
};

TEST(RestarterCommandLine, ReadsTheKeysAsTheCallersWriteThem) {
    // A word that follows a value and is no key is joined to it with one blank, so "/opt/My" and
    // "Program" become "/opt/My Program", but a word at the very end of the list is dropped. The
    // time is 1000 when no /timeout is given and 0 when its value has no digits.
    const ParseCase cases[] = {
        {"installer hand-over",
         {"/exec", "/data/autoinstall", "/param", "/SILENT /LANG=EN", "/proc", "4242"},
         "/data/autoinstall",
         "/SILENT /LANG=EN",
         "4242",
         1000},
        {"language change", {"/exec", "Quorvane", "/proc", "17"}, "Quorvane", "", "17", 1000},
        {"keys in any case", {"/EXEC", "a", "/Param", "b", "/pRoC", "3", "/TIMEOUT", "9"}, "a", "b", "3", 9},
        {"unquoted parameters continue",
         {"/param", "/SILENT", "/LANG=EN", "/proc", "42"},
         "",
         "/SILENT /LANG=EN",
         "42",
         1000},
        {"path with blanks in words",
         {"/exec", "/opt/My", "Program", "/proc", "1"},
         "/opt/My Program",
         "",
         "1",
         1000},
        {"guid changes nothing", {"/guid", "{A-B}", "/exec", "x", "/proc", "5"}, "x", "", "5", 1000},
        {"guid value is no continuation", {"/exec", "x", "/guid", "{A-B}", "/proc", "5"}, "x", "", "5", 1000},
        {"timeout alone", {"/exec", "x", "/timeout", "250"}, "x", "", "", 250},
        {"timeout without digits", {"/exec", "x", "/timeout", "soon", "/proc", "1"}, "x", "", "1", 0},
        {"timeout with leading blanks and sign",
         {"/exec", "x", "/timeout", " +25ms", "/proc", "1"},
         "x",
         "",
         "1",
         25},
        {"later key wins", {"/exec", "a", "b", "/exec", "c", "/proc", "1"}, "c", "", "1", 1000},
        {"exec value taken verbatim", {"/exec", "/proc", "/proc", "8"}, "/proc", "", "8", 1000},
        {"key as last argument has no value", {"/exec", "x", "/proc"}, "x", "", "", 1000},
        {"last word is not appended", {"/exec", "x", "y"}, "x", "", "", 1000},
        {"words before any key are ignored", {"stray", "/exec", "x", "/proc", "1"}, "x", "", "1", 1000},
        {"nothing", {}, "", "", "", 1000},
    };
    for (const ParseCase& c : cases) {
        const RestarterCommand command = ParseRestarterCommandLine(c.arguments);
        EXPECT_EQ(command.exec, c.exec) << c.label;
        EXPECT_EQ(command.param, c.param) << c.label;
        EXPECT_EQ(command.proc, c.proc) << c.label;
        EXPECT_EQ(command.timeoutMs, c.timeoutMs) << c.label;
    }
}

TEST(WindowsCommandLine, SplitsAsWindowsProgramsDo) {
    // Backslashes matter only before a quote: two of them give one and the quote still opens or
    // closes, while a single one makes the quote a plain character. So the text a\\"b c" gives a\b
    // c, but a\\b keeps both. Inside quotes a doubled quote stands for one. An empty pair of
    // quotes is one empty argument, whereas an empty text gives no arguments.
    const struct {
        const char* text;
        QStringList arguments;
    } cases[] = {
        {"/SILENT /LANG=EN", {"/SILENT", "/LANG=EN"}},
        {"  a \t b  ", {"a", "b"}},
        {"\"C:\\Program Files\\x\" next", {"C:\\Program Files\\x", "next"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"a\\\\b", {"a\\\\b"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\"b", {"a\"b"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"unterminated quote", {"unterminated quote"}},
        {"semi;colon Äpfel", {"semi;colon", "Äpfel"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitWindowsCommandLine(c.text), c.arguments) << c.text;
}

} // namespace
