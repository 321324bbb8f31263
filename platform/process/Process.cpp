/*
 * Spawns child processes, waits for them, checks whether a process runs, finds programs and opens
 * documents. A pid from Start belongs to the caller, who reaps it through Wait. StartDetached puts
 * its pid in a mutex-guarded list instead, and each Start first sweeps that list, so an ended
 * detached child stays a zombie until the next start.
 */
#include "platform/process/Process.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform::process {

namespace {

// Children started detached; each is reaped once it has ended.
std::mutex g_detachedMutex;
std::vector<pid_t> g_detached;

// waitpid gives 0 while the child runs, which keeps the entry; its pid or -1 removes it. Asking
// for each pid, not for any child, leaves those meant for Wait alone.
void reapDetached() {
    const std::lock_guard lock(g_detachedMutex);
    std::erase_if(g_detached, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

// Ties the spawn actions to a scope so that they are destroyed once on every return path; a copy
// would destroy them twice.
class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&m_actions); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&m_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    bool configure(const StartOptions& options) {
        if (options.hidden) {
            for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
                const int flags = fd == STDIN_FILENO ? O_RDONLY : O_WRONLY;
                if (::posix_spawn_file_actions_addopen(&m_actions, fd, "/dev/null", flags, 0) != 0)
                    return false;
            }
        }
        if (!options.workingFolder.isEmpty()) {
            // Kept in a member so that the name lives as long as the actions that were given its
            // pointer.
            m_folder = QFile::encodeName(options.workingFolder);
            if (::posix_spawn_file_actions_addchdir_np(&m_actions, m_folder.constData()) != 0)
                return false;
        }
        return true;
    }
    const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
    QByteArray m_folder;
};

} // namespace

qint64 Start(const QString& program, const QStringList& arguments, const StartOptions& options) {
    reapDetached();
    if (program.isEmpty())
        return -1;
    // A relative path is the caller's, not one inside the new working folder.
    const bool relativePath = program.contains('/') && !program.startsWith('/');
    // A bare name stays as it is, for posix_spawnp to search in PATH. Called in /srv, "tools/run"
    // becomes "/srv/tools/run".
    const QByteArray path = QFile::encodeName(relativePath ? QFileInfo(program).absoluteFilePath() : program);
    // argv points into these buffers, so they are all filled before the first pointer is taken and
    // must outlive the spawn.
    std::vector<QByteArray> storage{path};
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& bytes : storage)
        argv.push_back(bytes.data());
    // The argument list has to end with a null pointer.
    argv.push_back(nullptr);

    SpawnActions actions;
    if (!actions.configure(options))
        return -1;
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, path.constData(), actions.get(), nullptr, argv.data(), environ);
    return error == 0 ? qint64(pid) : -1;
}

bool StartDetached(const QString& program, const QStringList& arguments, const StartOptions& options) {
    const qint64 pid = Start(program, arguments, options);
    if (pid <= 0)
        return false;
    // Locked only after Start returns: Start takes the same non-recursive mutex in reapDetached
    // and would deadlock.
    const std::lock_guard lock(g_detachedMutex);
    g_detached.push_back(pid_t(pid));
    return true;
}

// Polls every 5 ms, since waitpid has no timeout of its own. A finished child is reaped here, so
// its result can be fetched once; a pid that is not a child gives a default WaitResult.
WaitResult Wait(qint64 pid, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid_t(pid), &status, WNOHANG);
        if (done < 0 && errno != EINTR)
            return {};
        if (done == pid_t(pid)) {
            if (WIFEXITED(status))
                return {WaitResult::Exited, WEXITSTATUS(status)};
            return {WaitResult::Signalled, WIFSIGNALED(status) ? WTERMSIG(status) : -1};
        }
        // Checked after waitpid, so a timeout of 0 still looks once. A negative timeout never
        // expires.
        if (timeoutMs >= 0 && Clock::now() >= deadline)
            return {WaitResult::TimedOut, -1};
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool IsAlive(qint64 pid) {
    // kill treats 0 and negative numbers as process groups, and a larger value would not survive
    // the cast to pid_t.
    if (pid <= 0 || pid > qint64(INT32_MAX))
        return false;
    // Signal 0 only tests for existence. EPERM means the process exists but may not be signalled.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    // A zombie has ended: its state letter in /proc/<pid>/stat is 'Z' (after
    // the parenthesised name, which may itself hold blanks or parentheses).
    QFile stat(QString("/proc/%1/stat").arg(pid));
    // Without a readable stat file the answer of kill stands.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // In "42 (a) b) Z 1" the last parenthesis closes the name, and two characters further is the
    // state letter.
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

qint64 CurrentProcessId() {
    return qint64(::getpid());
}

QString FindProgram(const QString& name) {
    if (name.isEmpty())
        return QString();
    const auto executable = [](const QString& path) {
        const QFileInfo info(path);
        return info.isFile() && info.isExecutable();
    };
    // A name with a slash is checked as a path and returned as given, without a PATH search.
    if (name.contains('/'))
        return executable(name) ? name : QString();
    // The first match in PATH order wins. Empty entries, which shells read as the current folder,
    // are skipped.
    for (const QString& folder : qEnvironmentVariable("PATH").split(':', Qt::SkipEmptyParts))
        if (executable(folder + '/' + name))
            return folder + '/' + name;
    return QString();
}

// True means that xdg-open was started, not that the document opened.
bool OpenDocument(const QString& target) {
    if (target.isEmpty())
        return false;
    // A target that begins with '-' would read as an option of xdg-open.
    const QString argument = target.startsWith('-') ? "./" + target : target;
    // The target is passed as one argument without a shell, so blanks in it need no quoting.
    return StartDetached("xdg-open", {argument}, StartOptions{QString(), true});
}

} // namespace platform::process
