/*
 * Picks the mode by the number of words alone and then fills the fields that mode uses. The
 * programme number goes through LeadingInteger, so a word without digits becomes 0 and leaves the
 * mode as it is.
 */
#include "vuruva/VuruvaCommandLine.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vuruva {

namespace {

constexpr qsizetype kLiveWords = 2;
constexpr qsizetype kExportWords = 5;

// A space, or one of the codes 9 to 13: tab, line feed, vertical tab, form feed and carriage
// return.
bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

} // namespace

int LeadingInteger(const QString& word) {
    qsizetype i = 0;
    while (i < word.size() && IsBlank(word[i]))
        ++i;
    bool negative = false;
    if (i < word.size() && (word[i] == QLatin1Char('-') || word[i] == QLatin1Char('+'))) {
        negative = word[i] == QLatin1Char('-');
        ++i;
    }
    // One above the largest int, which is the size of the smallest int; a positive result is cut
    // back by one at the end.
    constexpr std::int64_t kLimit = std::int64_t(std::numeric_limits<int>::max()) + 1;
    std::int64_t value = 0;
    // Capping after each digit keeps the product far inside 64 bits however long the word is.
    // "-99999999999" stops at 2147483648 and gives -2147483648.
    for (; i < word.size() && word[i] >= QLatin1Char('0') && word[i] <= QLatin1Char('9'); ++i)
        value = std::min(kLimit, value * 10 + (word[i].unicode() - u'0'));
    if (negative)
        return int(-value);
    return int(std::min(value, kLimit - 1));
}

VuruvaCommandLine ParseVuruvaCommandLine(const QStringList& words) {
    VuruvaCommandLine line;
    if (words.size() == kLiveWords)
        line.mode = VuruvaCommandLine::Mode::Live;
    else if (words.size() >= kExportWords)
        line.mode = VuruvaCommandLine::Mode::Export;
    else
        return line;
    line.programme = LeadingInteger(words[0]);
    line.languageCode = words[1];
    if (line.mode == VuruvaCommandLine::Mode::Export) {
        line.name = words[2];
        line.dateText = words[3];
        line.targetPath = words[4];
    }
    return line;
}

} // namespace vuruva
