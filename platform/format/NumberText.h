// Reading numbers from text as the C library's atoi does: leading white
// space, an optional sign, then the leading digits; no digits read as 0.
#pragma once

#include <QString>

namespace platform::format {

// The value saturates at the int range instead of overflowing.
int LeadingInteger(const QString& text);

} // namespace platform::format
