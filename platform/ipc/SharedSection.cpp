/*
 * Creates, opens and releases POSIX shared-memory objects, each mapped into a movable owner.
 * Create and Open turn the section name into an object name, get a descriptor, map it and close
 * the descriptor at once, since a mapping outlives it. Only Create stores the object name, and a
 * stored name is what makes Close unlink the object. Failures are returned as a section with no
 * view and a Status that gives the reason.
 */
#include "platform/ipc/SharedSection.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::ipc {
namespace {

constexpr int kMaxNameLength = 200;
constexpr std::uint32_t kMaxSectionNumber = 99999999;

// mmap reports failure as MAP_FAILED, not null; turning it into null lets IsValid and the callers
// test the pointer alone.
void* mapShared(int fd, std::size_t size) {
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return data == MAP_FAILED ? nullptr : data;
}

} // namespace

SharedSection::~SharedSection() {
    Close();
}

// The source is left with no view and no name, so its destructor neither unmaps nor unlinks what
// this object now owns. The explicit clear matters because a moved-from string may keep its text.
SharedSection::SharedSection(SharedSection&& other) noexcept
    : m_status(other.m_status), m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)), m_objectName(std::move(other.m_objectName)) {
    other.m_objectName.clear();
}

SharedSection& SharedSection::operator=(SharedSection&& other) noexcept {
    if (this != &other) {
        // Releases the section held so far; without this its view and name would leak.
        Close();
        m_status = other.m_status;
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_objectName = std::move(other.m_objectName);
        other.m_objectName.clear();
    }
    return *this;
}

std::string SharedSection::ObjectName(const QString& name) {
    QString rest = name;
    // Only one prefix is removed: for uid 1000, "Local\Foo" becomes "/velmora.1000.Foo", while
    // "Local\Local\Foo" still holds a backslash and is refused.
    if (rest.startsWith(QStringLiteral("Local\\")))
        rest = rest.mid(6);
    // One plain component: no separator of either kind, no dot names.
    if (rest.isEmpty() || rest.size() > kMaxNameLength || rest.contains(u'/') || rest.contains(u'\\') ||
        rest == QStringLiteral(".") || rest == QStringLiteral("..") || rest.contains(QChar(0)))
        return {};
    return "/velmora." + std::to_string(geteuid()) + "." + rest.toUtf8().toStdString();
}

SharedSection SharedSection::Create(const QString& name, std::size_t size) {
    const std::string object = ObjectName(name);
    if (object.empty() || size == 0)
        return SharedSection(Status::Refused);
    const int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return SharedSection(errno == EEXIST ? Status::AlreadyExists : Status::Failed);
    void* data = nullptr;
    // The umask can take bits away from the mode given to shm_open, so it is set again. A new
    // object has no bytes until ftruncate gives it its size.
    if (fchmod(fd, 0600) == 0 && ftruncate(fd, static_cast<off_t>(size)) == 0)
        data = mapShared(fd, size);
    close(fd);
    if (!data) {
        // Otherwise the unusable object would keep the name, and later tries would get
        // AlreadyExists.
        shm_unlink(object.c_str());
        return SharedSection(Status::Failed);
    }
    SharedSection section(Status::Ok);
    section.m_data = data;
    section.m_size = size;
    section.m_objectName = object;
    return section;
}

SharedSection SharedSection::CreateNumbered(const QString& prefix, std::size_t size, std::uint32_t* number) {
    for (std::uint32_t n = 1; n <= kMaxSectionNumber; ++n) {
        char digits[16];
        std::snprintf(digits, sizeof(digits), "%.8u", n);
        SharedSection section = Create(prefix + QString::fromLatin1(digits), size);
        // Only a taken name moves on to the next number: with 00000001 in use, 00000002 is tried.
        // Any other failure ends the search and sets `number` to 0.
        if (section.GetStatus() == Status::AlreadyExists)
            continue;
        if (number)
            *number = section.IsValid() ? n : 0;
        return section;
    }
    return SharedSection(Status::Failed);
}

SharedSection SharedSection::Open(const QString& name, std::size_t size) {
    const std::string object = ObjectName(name);
    if (object.empty() || size == 0)
        return SharedSection(Status::Refused);
    const int fd = shm_open(object.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0);
    if (fd < 0)
        return SharedSection(errno == ENOENT ? Status::NotFound : Status::Failed);
    struct stat info {};
    void* data = nullptr;
    // Refused stands unless a check below changes it. An object of 1024 bytes opened for 4096 is
    // refused, because touching mapped pages beyond its end would raise SIGBUS.
    Status status = Status::Refused;
    if (fstat(fd, &info) != 0) {
        status = Status::Failed;
    } else if (info.st_uid == geteuid() && S_ISREG(info.st_mode) &&
               info.st_size >= static_cast<off_t>(size)) {
        data = mapShared(fd, size);
        status = data ? Status::Ok : Status::Failed;
    }
    close(fd);
    SharedSection section(status);
    section.m_data = data;
    section.m_size = data ? size : 0;
    return section;
}

// Can be called again without effect, as the pointer, size and name are all reset.
void SharedSection::Close() {
    if (m_data)
        munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
    if (!m_objectName.empty())
        shm_unlink(m_objectName.c_str());
    m_objectName.clear();
}

} // namespace platform::ipc
