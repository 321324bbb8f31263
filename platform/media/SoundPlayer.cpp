/*
 * Lets blocking callers drive a QMediaPlayer that lives on the media thread. Callers change
 * mutex-guarded state in a shared Channel and post closures that create, start, stop or delete the
 * player. The player's signals come back through onStatus, onError and the duration handler, which
 * settle the state and wake waiters on the condition variable. Closures hold the Channel by shared
 * pointer, so they stay valid after the SoundPlayer is gone. An open must settle as Loaded before
 * play does anything.
 */
#include "platform/media/SoundPlayer.h"

#include "platform/media/MediaThread.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

// State shared between the calling threads and the media thread. `player` is
// touched on the media thread only; everything else under `mutex`.
struct SoundPlayer::Channel {
    // open moves the state to Pending, setLoad moves it on to Loaded or Failed, and close returns
    // it to Closed from any state.
    enum class Load { Closed, Pending, Loaded, Failed };

    std::mutex mutex;
    std::condition_variable changed;
    Load load = Load::Closed;
    // Counts the opens, so that a late signal of a player that a later open
    // replaced (its load still on its way while the next file is pending)
    // can never settle the next file's load.
    unsigned generation = 0;
    qint64 durationMs = 0;
    bool playing = false;

    QPointer<QMediaPlayer> player;

    // Only the first result for the current open counts. If open 1 timed out and open 2 is
    // pending, generation is 2 and a late setLoad(1, Failed, 0) changes nothing.
    void setLoad(unsigned of, Load value, qint64 duration) {
        std::lock_guard guard(mutex);
        if (load == Load::Pending && of == generation) {
            load = value;
            durationMs = duration;
        }
        changed.notify_all();
    }
    bool pending(unsigned of) {
        std::lock_guard guard(mutex);
        return load == Load::Pending && of == generation;
    }
    void ended() {
        std::lock_guard guard(mutex);
        playing = false;
        changed.notify_all();
    }
};

namespace {

using Channel = SoundPlayer::Channel;

// Runs on the media thread. A load without a known length stays Pending: the pause makes the
// decoder preroll, and the durationChanged handler in createPlayer settles it.
void onStatus(Channel& channel, QMediaPlayer* player, unsigned of, QMediaPlayer::MediaStatus status) {
    if (channel.player != player)
        return; // a late signal of a player that a later open replaced
    switch (status) {
    case QMediaPlayer::LoadedMedia:
        if (player->duration() > 0)
            channel.setLoad(of, Channel::Load::Loaded, player->duration());
        else if (channel.pending(of))
            player->pause(); // some decoders (MP3) only know the length once prerolled
        break;
    case QMediaPlayer::InvalidMedia:
        // Once the load has settled, setLoad changes nothing, so a failure during playback only
        // ends the sound and leaves the channel Loaded.
        channel.setLoad(of, Channel::Load::Failed, 0);
        channel.ended();
        break;
    case QMediaPlayer::EndOfMedia:
        channel.ended();
        break;
    default:
        break;
    }
}

void onError(Channel& channel, QMediaPlayer* player, unsigned of) {
    if (channel.player != player)
        return;
    channel.setLoad(of, Channel::Load::Failed, 0);
    channel.ended();
}

// Media thread: replaces the channel's player with one for the file.
void createPlayer(const std::shared_ptr<Channel>& channel, QObject* context, const QString& path,
                  unsigned of) {
    // Deleting null is harmless, and the QPointer clears itself when its player is destroyed.
    delete channel->player.data();
    auto* player = new QMediaPlayer(context);
    // The output is a child of the player and is deleted with it.
    player->setAudioOutput(new QAudioOutput(player));
    channel->player = player;
    // The handlers hold the Channel weakly, so a connected player does not keep it alive.
    std::weak_ptr<Channel> weak = channel;
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                     [weak, player, of](QMediaPlayer::MediaStatus status) {
                         if (auto c = weak.lock())
                             onStatus(*c, player, of, status);
                     });
    QObject::connect(player, &QMediaPlayer::durationChanged, player, [weak, player, of](qint64 duration) {
        // The pending check keeps later duration changes from stopping a sound that is already
        // loaded. The stop ends the preroll pause before Loaded wakes the thread in open.
        if (auto c = weak.lock(); c && c->player == player && duration > 0 && c->pending(of)) {
            player->stop();
            c->setLoad(of, Channel::Load::Loaded, duration);
        }
    });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, [weak, player, of] {
        if (auto c = weak.lock())
            onError(*c, player, of);
    });
    // The source is set last, so that no status, duration or error signal it causes is missed by
    // the handlers above.
    player->setSource(QUrl::fromLocalFile(path));
}

} // namespace

SoundPlayer::SoundPlayer() : m_channel(std::make_shared<Channel>()) {}

SoundPlayer::~SoundPlayer() {
    close();
}

bool SoundPlayer::open(const QString& path, int timeoutMs) {
    // Closing comes before the checks, so a rejected path also leaves nothing open.
    close();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    unsigned of = 0;
    {
        std::lock_guard guard(m_channel->mutex);
        // Pending and the new generation must be in place before the post, because setLoad drops a
        // result that finds any other state.
        m_channel->load = Channel::Load::Pending;
        of = ++m_channel->generation;
    }
    std::shared_ptr<Channel> channel = m_channel;
    if (!media::postToMediaThread(
            [channel, path, of](QObject* context) { createPlayer(channel, context, path, of); })) {
        close();
        return false;
    }
    std::unique_lock lock(m_channel->mutex);
    // A close from another thread ends this wait too; the state is then Closed and open returns
    // false.
    const bool settled = m_channel->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        return m_channel->load != Channel::Load::Pending;
    });
    const bool loaded = settled && m_channel->load == Channel::Load::Loaded;
    lock.unlock();
    // After a timeout this also removes the player that is still loading.
    if (!loaded)
        close();
    return loaded;
}

// The state changes first, so threads waiting in open or waitForEnd wake without waiting for the
// media thread to delete the player.
void SoundPlayer::close() {
    {
        std::lock_guard guard(m_channel->mutex);
        m_channel->load = Channel::Load::Closed;
        m_channel->durationMs = 0;
        m_channel->playing = false;
        m_channel->changed.notify_all();
    }
    std::shared_ptr<Channel> channel = m_channel;
    media::postToMediaThread([channel](QObject*) {
        delete channel->player.data();
        channel->player = nullptr;
    });
}

bool SoundPlayer::isOpen() const {
    std::lock_guard guard(m_channel->mutex);
    return m_channel->load == Channel::Load::Loaded;
}

qint64 SoundPlayer::durationMs() const {
    std::lock_guard guard(m_channel->mutex);
    return m_channel->durationMs;
}

bool SoundPlayer::play() {
    {
        std::lock_guard guard(m_channel->mutex);
        if (m_channel->load != Channel::Load::Loaded)
            return false;
        // Set before the post: set afterwards, it could overwrite an end already reported by the
        // media thread, and waitForEnd would wait for a sound that is over.
        m_channel->playing = true;
    }
    std::shared_ptr<Channel> channel = m_channel;
    const bool posted = media::postToMediaThread([channel](QObject*) {
        if (QMediaPlayer* player = channel->player) {
            player->setPosition(0);
            player->play();
        } else {
            // The player was deleted in the meantime, so no end signal will come to clear the
            // flag.
            channel->ended();
        }
    });
    if (!posted)
        m_channel->ended();
    return posted;
}

// Callers see the sound as ended at once, while the player itself stops later on the media thread.
// The load stays Loaded, so play can follow.
void SoundPlayer::stop() {
    m_channel->ended();
    std::shared_ptr<Channel> channel = m_channel;
    media::postToMediaThread([channel](QObject*) {
        if (QMediaPlayer* player = channel->player)
            player->stop();
    });
}

bool SoundPlayer::isPlaying() const {
    std::lock_guard guard(m_channel->mutex);
    return m_channel->playing;
}

// Returns true at once when nothing was playing to begin with.
bool SoundPlayer::waitForEnd(int timeoutMs) const {
    std::unique_lock lock(m_channel->mutex);
    return m_channel->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                       [this] { return !m_channel->playing; });
}

} // namespace platform
