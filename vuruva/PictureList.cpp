/*
 * Steps a cursor round the list of names; resting at -1, it lands on index 0 first.
 */
#include "vuruva/PictureList.h"

namespace vuruva {

void PictureList::Clear() {
    m_names.clear();
    m_cursor = -1;
}

QString PictureList::NextPicturePath() {
    if (m_names.isEmpty())
        return QString();
    // The remainder wraps the cursor: with three names it runs 0, 1, 2, 0. The empty test above
    // keeps the divisor from being 0.
    m_cursor = (m_cursor + 1) % m_names.size();
    return m_folder + QLatin1Char('/') + m_names[m_cursor];
}

} // namespace vuruva
