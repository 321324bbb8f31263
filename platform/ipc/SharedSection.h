// Named shared-memory sections between processes of the user, in place of
// named file mappings backed by the paging file. A name "Local\X" (or "X")
// is the POSIX object "/velmora.<uid>.X". The creator makes a new object
// (never an existing one), readable and writable by the user only, and
// removes the name when it closes the section; a reader's view stays valid
// after that. A reader opens only an object the user owns that holds at
// least the bytes it maps.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::ipc {

class SharedSection {
public:
    enum class Status {
        Ok,
        AlreadyExists, // Create: the name is taken
        NotFound,      // Open: no such name
        Refused,       // a bad name, another user's object, or one too small
        Failed,        // the system refused (no memory, no ipc)
    };

    SharedSection() = default;
    ~SharedSection();
    SharedSection(SharedSection&& other) noexcept;
    SharedSection& operator=(SharedSection&& other) noexcept;
    SharedSection(const SharedSection&) = delete;
    SharedSection& operator=(const SharedSection&) = delete;

    // A new section of `size` bytes, zero-filled and mapped whole.
    static SharedSection Create(const QString& name, std::size_t size);
    // The section created under the first free name `prefix` + n (n written
    // as eight decimal digits, starting at 1), its n in `number`.
    static SharedSection CreateNumbered(const QString& prefix, std::size_t size, std::uint32_t* number);
    // Maps the first `size` bytes of an existing section.
    static SharedSection Open(const QString& name, std::size_t size);

    // The object name for a section name; empty for a name that cannot be one.
    static std::string ObjectName(const QString& name);

    bool IsValid() const { return m_data != nullptr; }
    Status GetStatus() const { return m_status; }
    void* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }
    // Unmaps the view and, for the creator, removes the name.
    void Close();

private:
    explicit SharedSection(Status status) : m_status(status) {}

    Status m_status = Status::Failed;
    void* m_data = nullptr;
    std::size_t m_size = 0;
    std::string m_objectName; // set for the creator only
};

} // namespace platform::ipc
