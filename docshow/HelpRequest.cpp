/*
 * Turns the raw command line into a path and a page; whether the path exists is a separate check,
 * so a parsed request may still name nothing.
 */
#include "docshow/HelpRequest.h"

#include "platform/format/NumberText.h"

#include <QFileInfo>

namespace docshow {

namespace {

constexpr qsizetype kLongestPath = 259;

QString withoutTrailingSpace(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

std::optional<HelpRequest> ParseHelpCommandLine(const QString& commandLine) {
    // Without this a trailing blank would be taken for the separator and the page would read as 0.
    const QString text = withoutTrailingSpace(commandLine);
    const qsizetype blank = text.lastIndexOf(' ');
    // -1 means no blank at all; 0 would leave the path empty.
    if (blank <= 0)
        return std::nullopt;
    return HelpRequest{text.left(blank), platform::format::LeadingInteger(text.mid(blank + 1))};
}

bool HelpDocumentExists(const QString& path) {
    return !path.isEmpty() && path.size() <= kLongestPath && QFileInfo::exists(path);
}

} // namespace docshow
