// CDevice: the one recorder a host process serves, with the flags through
// which the window thread and the worker cooperate, the notices to the
// manager, and the worker's course common to all device kinds (open, listen
// on loopback, announce, wait for one client, relay). Each kind fills in the
// points of the course that differ.
#pragma once

#include "platform/net/TcpListener.h"
#include "platform/net/TcpSocket.h"
#include "platform/win/WinDefs.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class CDevice {
public:
    CDevice();
    virtual ~CDevice();
    CDevice(const CDevice&) = delete;
    CDevice& operator=(const CDevice&) = delete;

    virtual bool Open(const QString& deviceId, DWORD timeoutMs) = 0;
    virtual void Close() = 0;
    // Stops a running worker, then starts a new one.
    virtual bool Start();
    // 0 refused or failed, 1 carried out, 2 recorded for the worker. The
    // base records the request unless one is pending already.
    virtual int SetName(const QString& name);

    // Stops the worker (every wait of it is bounded and sees the stop), the
    // sockets and the device. A worker still running after five seconds is
    // written to the event log and left: WorkerLeftRunning() tells.
    void Stop();
    bool WorkerLeftRunning() const { return m_workerLeft; }

    QString GetSerialNo() const;
    QString GetIpAddress() const;
    QString GetPortNo() const;
    bool IsDeviceBusy() const { return m_bOpening || m_bSetNameRequest; }

    DWORD NotifyReady(DWORD reserved1, DWORD reserved2);
    DWORD NotifyClose(DWORD reason);
    DWORD NotifySetNameResult();

protected:
    CDevice(QString serialNo, QString ipAddress, QString portNo, UINT kind);

    // --- the device's points of the worker course ---
    virtual bool Prepare() { return true; }
    virtual int WaitPassSleepMs() const { return 100; }
    // The device check while no client is connected.
    virtual bool CheckWhileWaiting() { return true; }
    virtual bool AfterAccept() { return true; }
    virtual int RelayPauseMs() const { return 1; }
    virtual int ReopenPauseMs() const { return 0; }
    virtual bool HandlesSetName() const { return true; }
    // Carries a rename out on the worker: 1 done, 0 failed.
    virtual int Rename(const QString& /*name*/) { return 0; }
    // One pass of transfers both ways; false when the client's socket
    // failed. A failure of the device's own transfer sets m_bReopen.
    virtual bool Transfer() = 0;

    // Sleeps up to `ms`, ending early when a stop is asked for.
    void PauseUnlessStopped(int ms);

    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bSetNameRequest{false};
    std::atomic<bool> m_bReopen{false};
    std::atomic<bool> m_bAcceptRequests{true};
    std::atomic<bool> m_bOpen{false};
    std::atomic<bool> m_bOpening{false};
    UINT m_nKind = 0;
    platform::net::TcpListener m_sockListen;
    platform::net::TcpSocket m_sockClient;
    QString m_strNewName;

private:
    void runWorker();
    bool openAtStart();
    bool listenOnLoopback();
    // kClientAccepted, or the reason to give up (0: end quietly).
    DWORD waitForClient();
    DWORD relay();
    bool carryOutSetName();
    void endWorker(DWORD reason); // 0: quietly
    void postKeepAlive();
    DWORD sendNotice(UINT message, DWORD reason, std::size_t size, const QString& text, bool reactToAnswer);
    void closeSockets();

    mutable std::mutex m_stringsMutex; // the address and port change once the worker listens
    QString m_strSerialNo;
    QString m_strIpAddress;
    QString m_strPortNo;

    std::thread m_thread;
    std::mutex m_endMutex;
    std::condition_variable m_endChanged;
    bool m_workerRunning = false;
    bool m_workerLeft = false;
    std::atomic<bool> m_keepAlivePending{false};
    bool m_holdOpening = false; // the worker holds m_bOpening through a reopen

    friend void KeepAliveHandled(CDevice& device);
};

// The host window took the keep-alive: the worker may post the next one.
void KeepAliveHandled(CDevice& device);
