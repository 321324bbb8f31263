/*
 * Loads contour files and places them in a drawing box. Each loader builds a path from role and
 * gender, reads the points, derives a transform from a bounding box and applies it; a failure at
 * any of these steps gives an empty result rather than a partial one. Reading treats the file as
 * untrusted input: type and size are checked before and after opening, and the size bounds what is
 * allocated. Nothing is cached, so each call reads the disk again.
 */
#include "app/charts/KVRBodyOutlineFile.h"

#include "KVRSDK/TraceBroadcast.h"

#include <QFile>

#include <bit>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Owns the descriptor and closes it on every return path. Copying is deleted because two owners
// would close the same descriptor twice.
class ReadOnlyFile {
public:
    // O_NONBLOCK keeps the open from hanging if a FIFO has taken the path's place since it was
    // checked, O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps
    // the descriptor out of executed programs.
    explicit ReadOnlyFile(const QByteArray& path)
        : m_fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool IsReadableOutlineFile(const struct stat& info) {
    // The size is a signed type, so negative values are ruled out before Read converts it to an
    // unsigned one.
    return S_ISREG(info.st_mode) && info.st_size >= 0 && info.st_size <= KVRBodyOutlineFile::kMaxFileSize;
}

// Reads exactly bytes.size() bytes; false when the file ends sooner or a
// read fails.
bool ReadExactly(int fd, std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    // A read may deliver less than asked for, so the loop continues from where it stopped. An
    // interrupted call is repeated, and 0 means the file ended early. An empty buffer succeeds
    // without reading.
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

float LittleEndianFloat(const std::uint8_t* p) {
    // Assembling the value byte by byte makes it independent of the host's byte order and of
    // alignment. Bytes 00 00 80 3F become 0x3F800000, which is 1.0.
    const std::uint32_t bits = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                               std::uint32_t(p[3]) << 24;
    return std::bit_cast<float>(bits);
}

QString GenderStem(bool male) {
    return male ? QStringLiteral("Male") : QStringLiteral("Female");
}

QString RoleSuffix(BodyOutlineRole role) {
    switch (role) {
    case BodyOutlineRole::Body:
        return {};
    case BodyOutlineRole::AuraBase:
        return QStringLiteral("_a");
    case BodyOutlineRole::AuraDirections:
        return QStringLiteral("_n");
    case BodyOutlineRole::Chakra:
        return QStringLiteral("_chk");
    }
    return {};
}

} // namespace

QString KVRBodyOutlineFile::FileName(BodyOutlineRole role, bool male) {
    // The name brings its own leading slash, so the program folder is expected without a trailing
    // one.
    return QStringLiteral("/Gfx/") + GenderStem(male) + RoleSuffix(role) + QStringLiteral(".bin");
}

QString KVRBodyOutlineFile::FilePath(const QString& programFolder, BodyOutlineRole role, bool male) {
    return programFolder + FileName(role, male);
}

std::optional<OutlinePoints> KVRBodyOutlineFile::Read(const QString& path, std::optional<std::size_t> count) {
    constexpr std::size_t maxPoints = kMaxFileSize / kPointSize;
    // A count sizes the result vector directly, so it is held to the number of points the largest
    // accepted file could contain.
    if (count && *count > maxPoints)
        return std::nullopt;
    // Looked at before it is opened, so a FIFO or a device is never opened;
    // looked at again once open, in case it was replaced in between.
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat info {};
    if (::stat(nativePath.constData(), &info) != 0 || !IsReadableOutlineFile(info))
        return std::nullopt;
    const ReadOnlyFile file(nativePath);
    // This overwrites info, so the size used below belongs to the file actually opened, not to
    // what the path named earlier.
    if (file.fd() < 0 || ::fstat(file.fd(), &info) != 0 || !IsReadableOutlineFile(info))
        return std::nullopt;

    const std::size_t inFile = static_cast<std::size_t>(info.st_size) / kPointSize;
    if (count && inFile < kMinOutlinePoints)
        return std::nullopt;
    const std::size_t wanted = count.value_or(inFile);
    // Only points that are both present and wanted are read. With 90 in the file and a count of
    // 100, 720 bytes are read and points 90 to 99 keep their initial (0, 0), provided 90 reaches
    // the minimum.
    std::vector<std::uint8_t> bytes(std::min(inFile, wanted) * kPointSize);
    if (!ReadExactly(file.fd(), bytes))
        return std::nullopt;

    OutlinePoints points(wanted);
    for (std::size_t i = 0; i * kPointSize < bytes.size(); ++i) {
        const std::uint8_t* point = bytes.data() + i * kPointSize;
        // Any bit pattern is accepted at this stage, NaN and infinity included; the loaders hand
        // out only points that have gone through ApplyTransform.
        points[i] = PointF(LittleEndianFloat(point), LittleEndianFloat(point + 4));
    }
    return points;
}

AuraOutlineSet KVRBodyOutlineFile::LoadAuraSet(const RectF& box, bool male, const QString& programFolder) {
    // Sent before the first read, so the trace appears even when loading fails.
    BroadcastTrace(
        (QStringLiteral("MakeRgns.sWorkDir = ") + programFolder + QStringLiteral("\r\n")).toLocal8Bit());
    const std::optional<OutlinePoints> body = Read(FilePath(programFolder, BodyOutlineRole::Body, male));
    if (!body)
        return {};
    const std::optional<OutlinePoints> base = Read(FilePath(programFolder, BodyOutlineRole::AuraBase, male));
    if (!base)
        return {};
    const std::optional<OutlinePoints> directions =
        Read(FilePath(programFolder, BodyOutlineRole::AuraDirections, male), base->size());
    if (!directions)
        return {};
    // One transform for all three contours keeps them in register; fitting each to the box
    // separately would pull the rays away from the body.
    const std::optional<OutlineTransform> fit = FitInsideTransform(*directions, box);
    if (!fit)
        return {};
    std::optional<OutlinePoints> placedBody = ApplyTransform(*fit, *body);
    std::optional<OutlinePoints> placedBase = ApplyTransform(*fit, *base);
    std::optional<OutlinePoints> placedDirections = ApplyTransform(*fit, *directions);
    // All three must succeed, because IsLoaded looks only at the body.
    if (!placedBody || !placedBase || !placedDirections)
        return {};
    return {std::move(*placedBody), std::move(*placedBase), std::move(*placedDirections)};
}

std::optional<ChakraOutline> KVRBodyOutlineFile::LoadChakra(const RectF& box, bool male,
                                                            const QString& programFolder) {
    const std::optional<OutlinePoints> points = Read(FilePath(programFolder, BodyOutlineRole::Chakra, male));
    if (!points)
        return std::nullopt;
    const std::optional<OutlineTransform> fit = FitByHeightTransform(*points, box);
    if (!fit)
        return std::nullopt;
    std::optional<OutlinePoints> placed = ApplyTransform(*fit, *points);
    if (!placed)
        return std::nullopt;
    // The bounds come from the transform that placed the points, so they need no second pass over
    // them.
    return ChakraOutline{std::move(*placed), fit->placed};
}

OutlinePoints KVRBodyOutlineFile::LoadBody(const RectF& box, bool male, const QString& programFolder) {
    const std::optional<OutlinePoints> points = Read(FilePath(programFolder, BodyOutlineRole::Body, male));
    if (!points)
        return {};
    const std::optional<OutlineTransform> fit = FitInsideTransform(*points, box);
    if (!fit)
        return {};
    return ApplyTransform(*fit, *points).value_or(OutlinePoints{});
}
