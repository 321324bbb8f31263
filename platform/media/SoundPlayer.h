// Plays one sound file (WAV or MP3) at a time. The player may be used from
// any thread, also one without an event loop: the decoding and output objects
// live on the process's media thread. Without an audio device the sound still
// opens with its duration, and playing either runs silently or ends at once.
#pragma once

#include <QString>

#include <memory>

namespace platform {

class SoundPlayer {
public:
    static constexpr int kDefaultOpenTimeoutMs = 5000;

    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Loads the file, replacing what was open before. True when it decodes;
    // false for a missing or undecodable file, without a Qt application, or
    // when loading takes longer than timeoutMs.
    bool open(const QString& path, int timeoutMs = kDefaultOpenTimeoutMs);
    void close();
    bool isOpen() const;
    // Length of the open sound in milliseconds; 0 when nothing is open.
    qint64 durationMs() const;

    // Plays the open sound from its start, also when it is playing already.
    // Returns at once; false when nothing is open.
    bool play();
    // Ends the sound and wakes every thread in waitForEnd.
    void stop();
    bool isPlaying() const;
    // Blocks until the sound ends, is stopped or fails, at most timeoutMs.
    // True when it is no longer playing.
    bool waitForEnd(int timeoutMs) const;

    struct Channel;

private:
    std::shared_ptr<Channel> m_channel;
};

} // namespace platform
