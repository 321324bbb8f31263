#include "platform/media/MediaThread.h"

#include <QCoreApplication>
#include <QThread>

#include <mutex>

namespace platform::media {

namespace {

// Owns the thread and the context object whose children are all media
// objects. The application's post routine ends both before the application
// object goes away, so no media object outlives the Qt libraries.
class MediaThread {
public:
    static MediaThread& instance() {
        static MediaThread* thread = new MediaThread; // lives until process end on purpose
        return *thread;
    }

    bool post(std::function<void(QObject*)> fn) {
        std::lock_guard guard(m_mutex);
        if (!ensureStarted())
            return false;
        QObject* context = m_context;
        return QMetaObject::invokeMethod(
            m_context, [context, fn = std::move(fn)] { fn(context); }, Qt::QueuedConnection);
    }

    void shutdown() {
        std::lock_guard guard(m_mutex);
        if (!m_thread)
            return;
        QObject* context = m_context;
        QMetaObject::invokeMethod(
            m_context, [context] { delete context; }, Qt::BlockingQueuedConnection);
        m_context = nullptr;
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        m_closedFor = QCoreApplication::instance();
    }

private:
    bool ensureStarted() {
        if (m_thread)
            return true;
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || app == m_closedFor)
            return false;
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("media"));
        m_context = new QObject;
        m_context->moveToThread(m_thread);
        m_thread->start();
        qAddPostRoutine([] { MediaThread::instance().shutdown(); });
        return true;
    }

    std::mutex m_mutex;
    QThread* m_thread = nullptr;
    QObject* m_context = nullptr;
    const QCoreApplication* m_closedFor = nullptr;
};

} // namespace

bool postToMediaThread(std::function<void(QObject* context)> fn) {
    return MediaThread::instance().post(std::move(fn));
}

} // namespace platform::media
