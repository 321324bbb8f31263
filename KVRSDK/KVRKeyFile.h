// The settings key file: key=value lines in UTF-16LE, stored plain (marker
// 0xFEFF) or scrambled (marker '^', every later unit XORed with one fixed
// value). Patient profiles, notes, the history index, the product's profile,
// the language files and the cloud settings all use this one format.
#pragma once

#include "platform/win/WinDefs.h"

#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

// One key and its value, in the order of the file.
struct CKVRKeyPair {
    QString key;
    QString value;
};

// A place in the pair list for GetNextPair: 0 starts at the first pair and
// comes back as 0 after the last one.
using POSITION = std::size_t;

class CKVRKeyFile {
public:
    // Form markers: the first unit of every key file.
    static constexpr WORD kPlainMarker = 0xFEFF;
    static constexpr WORD kScrambledMarker = 0x005E;
    // The one value every reader and writer of scrambled key files uses.
    static constexpr WORD kScrambleValue = 0x6B3D;
    // The largest key file that is read: 1 GiB.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;

    CKVRKeyFile();
    // Saves pending changes with one attempt; they are dropped when it fails.
    // A derived class with its own Scramble closes in its own destructor,
    // since the base destructor no longer reaches the derived override.
    virtual ~CKVRKeyFile();
    CKVRKeyFile(const CKVRKeyFile&) = delete;
    CKVRKeyFile& operator=(const CKVRKeyFile&) = delete;

    // Binds the object to the file and reads its pairs; up to `tries` opens,
    // `pauseMs` apart. The path stays bound even when the read fails, so Set
    // and a save can create the file.
    virtual BOOL Load(const QString& path, unsigned tries, DWORD pauseMs);
    // One-shot write of one key. Fails without touching the file when the
    // file exists but cannot be read now; a new file is made only when none
    // exists.
    virtual BOOL WriteKey(const QString& key, const QString& value, const QString& path, WORD marker);
    // Gives the first pair with the key the value (or appends a pair) and
    // takes the marker as the form of the next save.
    virtual BOOL Set(const QString& key, const QString& value, WORD marker);
    // XORs each unit with the scramble value, in place.
    virtual void Scramble(char16_t* units, unsigned count);

    BOOL Get(const QString& key, QString& value) const;
    BOOL ReadKey(const QString& key, QString* value, const QString& path);
    // Up to `tries` attempts to save, `pauseMs` apart; empties the object on
    // success and keeps everything for a later attempt on failure.
    BOOL Close(unsigned tries, DWORD pauseMs);
    // Rewrites the file in the form of the marker with the same pairs.
    BOOL ConvertFile(const QString& path, WORD marker);
    const CKVRKeyPair* GetNextPair(POSITION& pos) const;
    CKVRKeyFile* SetEscapeMode(BOOL on);
    void Clear();

    const QString& GetPath() const { return m_path; }
    WORD GetMarker() const { return static_cast<WORD>(m_marker); }
    BOOL IsDirty() const { return m_dirty; }

protected:
    BOOL Save();

private:
    bool ReadFile(const QString& path, unsigned tries, DWORD pauseMs);
    void Parse(const char16_t* units, std::size_t count);
    void ParseLine(QString line);
    QByteArray Serialise();
    CKVRKeyPair* Find(const QString& key) const;

    BOOL m_escapeMode = FALSE;
    DWORD m_marker = 0;
    QString m_path;
    BOOL m_dirty = FALSE;
    std::vector<std::unique_ptr<CKVRKeyPair>> m_pairs;
};
