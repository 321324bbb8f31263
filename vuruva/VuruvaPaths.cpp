/*
 * Chooses the export's scratch folder and fills the picture list from the Images folder. Both
 * start from the program folder, and both report failure through their result: a fallback path or
 * false.
 */
#include "vuruva/VuruvaPaths.h"

#include "KVRSDK/AppFolders.h"
#include "platform/shell/FileFind.h"
#include "platform/shell/FileOperations.h"
#include "platform/win/MessageBox.h"

#include <array>

namespace vuruva {

namespace {

constexpr qsizetype kExtensionLength = 3;
constexpr std::array<const char*, 9> kPictureExtensions = {"bmp", "dds", "dib", "hdr", "jpg",
                                                           "pfm", "png", "ppm", "tga"};

} // namespace

bool IsPictureName(const QString& name) {
    // "Photo.JPG" gives "JPG" and matches; "photo.jpeg" gives "peg" and does not. The dot is not
    // looked at.
    const QString ending = name.right(kExtensionLength);
    for (const char* extension : kPictureExtensions) {
        if (ending.compare(QLatin1String(extension), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString VuruvaTemporaryFolder(const QString& programFolder) {
    using platform::shell::CreateFolder;
    using platform::shell::FolderAccess;
    // The base is made first because the scratch folder lies inside it; if either cannot be made,
    // the program folder is used.
    const QString base = UserTemporaryBase();
    if (base.isEmpty() || !CreateFolder(base, FolderAccess::Private))
        return programFolder;
    const QString folder = base + QStringLiteral("/Vovoze");
    return CreateFolder(folder, FolderAccess::Private) ? folder : programFolder;
}

bool InitVuruvaPictures(const QString& programFolder, PictureList& pictures) {
    const QString images = programFolder + QStringLiteral("/Images");
    // Emptying the list first keeps a second call from doubling the names and puts the cursor back
    // to its start.
    pictures.Clear();
    pictures.SetFolder(images);
    for (const platform::shell::FoundEntry& entry :
         platform::shell::FindFiles(images + QStringLiteral("/*"))) {
        // Bare names are stored, since the list puts the folder in front itself. They keep the
        // order in which FindFiles returns them.
        if (IsPictureName(entry.name))
            pictures.Append(entry.name);
    }
    if (pictures.IsEmpty()) {
        MessageBox(nullptr, QStringLiteral("Images not found."), QStringLiteral("Error"), MB_OK);
        return false;
    }
    return true;
}

} // namespace vuruva
