// The pictures of the program's Images folder, by name, with the cursor that
// hands them out one after the other, cyclically.
#pragma once

#include <QString>
#include <QStringList>

namespace vuruva {

class PictureList {
public:
    void SetFolder(const QString& imagesFolder) { m_folder = imagesFolder; }
    void Append(const QString& name) { m_names.append(name); }
    void Clear();

    bool IsEmpty() const { return m_names.isEmpty(); }
    const QStringList& Names() const { return m_names; }

    // The path of the next picture: the first name on the first call, then
    // each following one, the first again after the last. Empty for an
    // empty list.
    QString NextPicturePath();

private:
    QString m_folder;
    QStringList m_names;
    qsizetype m_cursor = -1;
};

} // namespace vuruva
