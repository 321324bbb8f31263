// A player for one sound file (WAV or MP3): the program's click sound, the
// recording page's heartbeat and the chakra chart's tones. Any thread may use
// it; Stop from one thread ends a PlayAndWait in progress on another.
#pragma once

#include "platform/win/WinDefs.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {
class SoundPlayer;
}

class CKVRSoundPlayer {
public:
    CKVRSoundPlayer();
    explicit CKVRSoundPlayer(const QString& path);
    ~CKVRSoundPlayer();
    CKVRSoundPlayer(const CKVRSoundPlayer&) = delete;
    CKVRSoundPlayer& operator=(const CKVRSoundPlayer&) = delete;

    // Loads the file in place of the previous one; TRUE when it can be played.
    // A failure leaves a player that plays nothing, with duration 0.
    BOOL Open(const QString& path);
    // Unless muted, plays the sound from its start and returns at once.
    CKVRSoundPlayer& Play();
    // Unless muted, plays the sound and waits for its end, at most its
    // duration; Stop ends the wait early.
    void PlayAndWait();
    // A sound already playing goes on; the next Play, PlayAndWait or Stop
    // is skipped while muted.
    void SetMute(BOOL mute);
    // Unless muted, ends the sound.
    void Stop();
    void Close();

    BOOL IsMuted() const { return m_muted; }
    // Length of the opened sound in milliseconds; 0 after a failed Open.
    int GetDuration() const { return m_duration; }

private:
    std::shared_ptr<platform::SoundPlayer> player();

    std::atomic<BOOL> m_muted = FALSE;
    std::atomic<int> m_duration = 0;
    std::recursive_mutex m_lock;
    std::shared_ptr<platform::SoundPlayer> m_player;
};
