#include "KVRSDK/KVRSoundPlayer.h"

#include "platform/media/SoundPlayer.h"

#include <limits>

CKVRSoundPlayer::CKVRSoundPlayer() = default;

CKVRSoundPlayer::CKVRSoundPlayer(const QString& path) {
    Open(path);
}

CKVRSoundPlayer::~CKVRSoundPlayer() {
    Close();
}

BOOL CKVRSoundPlayer::Open(const QString& path) {
    std::lock_guard guard(m_lock);
    Close();
    // The player exists from here on, also when the file fails: it then
    // plays nothing, like a graph without a rendered file.
    m_player = std::make_shared<platform::SoundPlayer>();
    if (path.isEmpty())
        return FALSE;
    if (!m_player->open(path)) {
        m_duration = 0;
        return FALSE;
    }
    const qint64 duration = m_player->durationMs();
    m_duration = static_cast<int>(std::min<qint64>(duration, std::numeric_limits<int>::max()));
    return TRUE;
}

std::shared_ptr<platform::SoundPlayer> CKVRSoundPlayer::player() {
    std::lock_guard guard(m_lock);
    return m_player;
}

CKVRSoundPlayer& CKVRSoundPlayer::Play() {
    if (m_muted)
        return *this;
    if (auto sound = player())
        sound->play();
    return *this;
}

void CKVRSoundPlayer::PlayAndWait() {
    if (m_muted)
        return;
    auto sound = player();
    if (!sound || !sound->play())
        return;
    // The wait holds no lock, so that Stop from another thread can end it.
    // Whether the sound ended, was stopped or the wait ran out is all one.
    sound->waitForEnd(m_duration);
}

void CKVRSoundPlayer::SetMute(BOOL mute) {
    m_muted = mute;
}

void CKVRSoundPlayer::Stop() {
    if (m_muted)
        return;
    if (auto sound = player())
        sound->stop();
}

void CKVRSoundPlayer::Close() {
    std::lock_guard guard(m_lock);
    if (m_player)
        m_player->close(); // also ends a PlayAndWait that still holds the player
    m_player.reset();
}
