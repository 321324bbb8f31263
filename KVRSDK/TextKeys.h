// Numbers and sort keys read out of short texts: hexadecimal numbers and the
// "label: number" entries that lists sort by number first.
#pragma once

#include <QString>

// The value of the last eight hexadecimal digits of the text after every
// "0x" is removed and white space trimmed; digits in either case, any other
// character counts as 0. Eight times 'f' gives -1.
int ParseHexNumber(const QString& text);

// From "label: number" makes `key` = the number as at least eight decimal
// digits, the label and the number text ("00000007Beta7"), and `numberText`
// = the number text when there is one. Both stay empty when the label is.
void MakeNumberSortKey(const QString& text, QString& key, QString& numberText);
