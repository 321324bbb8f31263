// The FTDI recovery mode: the recorder behind an adapter is asked to
// identify itself, and the name that the command line gives for the digit
// it answers with becomes the adapter's USB description. No window, no
// messages: one line in the event log says what came of it, and the exit
// code is 0 when the description was written and 1 otherwise.
#pragma once

#include "platform/devices/FtdiPort.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct RecoveryRequest {
    QString serial;
    std::array<QString, 8> names; // by the digit the recorder reports
};

// The tokens after "ftdi_recovery": the serial, then name tokens of a digit
// and the name after it. A first character that is no digit counts as 0; a
// later token for a digit replaces the earlier; digits 8 and 9 are ignored.
RecoveryRequest ParseRecoveryTokens(const QStringList& tokens);

// The time of the exchange; the tests drive it by hand.
struct RecoveryClock {
    std::function<std::uint64_t()> nowMs;
    std::function<void(int ms)> sleepMs;
    static RecoveryClock Steady();
};

// Sends the five-byte command (its check byte computed here) and collects
// the reply frame within 3000 ms. false on a failed write, a refusal (the
// echoed code + 0x80) and when the time is over.
bool FtdiExchangeCommand(platform::devices::FtdiPort& port, std::array<std::uint8_t, 5> command,
                         std::vector<std::uint8_t>* reply, const RecoveryClock& clock);

struct RecoveryOutcome {
    int exitCode = 1;
    QString logLine;
};

// The recovery on a port, one attempt to open it; the outcome is logged.
RecoveryOutcome RunFtdiRecovery(const RecoveryRequest& request, platform::devices::FtdiPort& port,
                                const RecoveryClock& clock);
