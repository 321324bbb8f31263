// kvrhost_fake: the device host with one more device kind for tests. An id
// "fake_<port>" relays 127.0.0.1:<port>; $KVRHOST_FAKE_SCRIPT scripts its
// faults (see FakeDevice::ApplyScript). Every other id is served as in
// kvrhost.
#include "kvrhost/HostDevices.h"
#include "kvrhost/HostRun.h"
#include "tests/kvrhost/support/HostFakes.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    StartHostEventLog();
    const HostCommandLine line = ParseHostCommandLine(app.arguments().mid(1));
    if (line.recovery)
        return RunFtdiRecovery(line.recoveryTokens);
    const HostRunResult result = RunHost(line, [](const HostCommandLine& l) -> std::unique_ptr<CDevice> {
        if (!kvrtest::FakeDevice::IsFakeId(l.deviceId))
            return CreateDevice(l);
        auto device = std::make_unique<kvrtest::FakeDevice>(l);
        device->ApplyScript(qEnvironmentVariable("KVRHOST_FAKE_SCRIPT"));
        return device;
    });
    return result.exitCode;
}
