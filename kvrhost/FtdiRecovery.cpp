/*
 * Gives an FTDI adapter the name that belongs to the recorder behind it. The tokens become a
 * request with a serial and eight name slots; the port is then opened by that serial, set up, and
 * used to ask the recorder for its digit, which selects the slot to write. The order matters: the
 * line must be set up before the command is sent, and the EEPROM is touched only after the reply
 * and the chosen name have passed their checks. Port and clock are handed in, so the same steps
 * run on real hardware or under a hand-driven clock.
 */
#include "kvrhost/FtdiRecovery.h"

#include "KVRSDK/EventLog.h"
#include "kvrhost/FtdiDevice.h"
#include "kvrhost/HostDevices.h"
#include "platform/text/AnsiText.h"

#include <chrono>
#include <thread>

namespace {

constexpr std::uint8_t kCommandStart = 0x1B;
constexpr std::uint8_t kReplyStart = 0xB1;
constexpr std::uint8_t kGroup = 0xD3;
constexpr std::uint8_t kIdentify = 0x00;
constexpr std::uint8_t kRefused = 0x80;
constexpr std::size_t kIdentifyReplySize = 37;
constexpr std::uint64_t kExchangeLimitMs = 3000;
constexpr int kPollMs = 10;

// Appends the bytes of a chunk from the frame's start on; a start is an
// 0xB1 with 0xD3 two bytes later in the same chunk.
void collect(const std::vector<std::uint8_t>& chunk, bool* started, std::vector<std::uint8_t>* collected) {
    // Once a start has been seen, the flag stays set across calls, so later chunks are appended
    // whole, without another search.
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        if (!*started && chunk[i] == kReplyStart && i + 2 < chunk.size() && chunk[i + 2] == kGroup)
            *started = true;
        if (*started)
            collected->push_back(chunk[i]);
    }
}

// Incomplete keeps the exchange polling; the other two end it.
enum class Reply { Incomplete, Complete, Refused };

// Byte 1 of a frame counts all but three of its bytes: a value of 34 means the frame is complete
// at 37 bytes. A refusal is recognised from the first four bytes, before the rest has arrived. A
// frame with some other code stays Incomplete, so the exchange then runs into its time limit.
Reply replyState(const std::vector<std::uint8_t>& collected, std::uint8_t code) {
    if (collected.size() < 4 || collected[0] != kReplyStart || collected[2] != kGroup)
        return Reply::Incomplete;
    if (collected[3] == static_cast<std::uint8_t>(code + kRefused))
        return Reply::Refused;
    if (collected[3] == code && collected.size() >= static_cast<std::size_t>(collected[1]) + 3)
        return Reply::Complete;
    return Reply::Incomplete;
}

// The line goes in as an argument and not as the format, because it can carry a serial or name
// from the command line that contains a percent sign.
RecoveryOutcome finish(int exitCode, const QString& line) {
    KVR_LOG_EVENT(QStringLiteral("%s"), line);
    return {exitCode, line};
}

QString failure(const QString& why) {
    return QStringLiteral("kvrhost: ftdi_recovery: ") + why + QStringLiteral("; nothing written");
}

} // namespace

RecoveryRequest ParseRecoveryTokens(const QStringList& tokens) {
    RecoveryRequest request;
    if (tokens.isEmpty())
        return request;
    request.serial = tokens.front();
    for (const QString& token : tokens.mid(1)) {
        // front() needs a non-empty string.
        if (token.isEmpty())
            continue;
        const QChar first = token.front();
        // isDigit() also accepts digits of other scripts, hence the ASCII limit. The first
        // character is cut off in either case: "3Cam" sets names[3] to "Cam", while "Cam" sets
        // names[0] to "am".
        const int digit = first.isDigit() && first.unicode() < 0x80 ? first.digitValue() : 0;
        if (digit < static_cast<int>(request.names.size()))
            request.names[static_cast<std::size_t>(digit)] = token.mid(1);
    }
    return request;
}

RecoveryClock RecoveryClock::Steady() {
    return {[] {
                using namespace std::chrono;
                return static_cast<std::uint64_t>(
                    duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
            },
            [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}

bool FtdiExchangeCommand(platform::devices::FtdiPort& port, std::array<std::uint8_t, 5> command,
                         std::vector<std::uint8_t>* reply, const RecoveryClock& clock) {
    // Cleared first so that whatever the caller left in the check byte does not enter the sum.
    command[4] = 0;
    std::uint8_t sum = 0;
    for (const std::uint8_t b : command)
        sum = static_cast<std::uint8_t>(sum + b);
    // Makes the five bytes add up to 0 modulo 256. For the identify command 1B 02 D3 00 the sum is
    // F0, so the check byte is 10 (hex).
    command[4] = static_cast<std::uint8_t>(-sum);
    if (!port.Write(command.data(), command.size()))
        return false;
    clock.sleepMs(kPollMs);
    const std::uint64_t start = clock.nowMs();
    bool started = false;
    std::vector<std::uint8_t> collected;
    std::vector<std::uint8_t> chunk;
    while (clock.nowMs() - start < kExchangeLimitMs) {
        std::size_t waiting = 0;
        std::size_t got = 0;
        if (port.GetQueueStatus(&waiting) && waiting > 0) {
            chunk.resize(waiting);
            if (port.Read(chunk.data(), waiting, &got)) {
                // The read may deliver fewer bytes than were waiting; without the cut, leftover
                // buffer content would be taken for reply bytes.
                chunk.resize(got);
                collect(chunk, &started, &collected);
            }
        }
        switch (replyState(collected, command[3])) {
        case Reply::Complete:
            // Drops bytes that arrived behind the frame, so the caller can compare the size with
            // an exact length.
            collected.resize(static_cast<std::size_t>(collected[1]) + 3);
            *reply = std::move(collected);
            return true;
        case Reply::Refused:
            return false;
        case Reply::Incomplete:
            break;
        }
        // Also after a failed query or read, so that a port gone away is not
        // polled flat out until the time is over.
        clock.sleepMs(kPollMs);
    }
    return false;
}

RecoveryOutcome RunFtdiRecovery(const RecoveryRequest& request, platform::devices::FtdiPort& port,
                                const RecoveryClock& clock) {
    // The only failure that returns without closing the port, since it was not opened; the later
    // ones go through the lambda below, which closes it.
    if (!port.OpenBySerial(platform::text::ToAnsi(request.serial.toStdU16String())))
        return finish(1, failure(QStringLiteral("no adapter with the serial \"") + request.serial + u'"'));
    const auto fail = [&port](const QString& why) {
        port.Close();
        return finish(1, failure(why));
    };
    if (!CFtdiDevice::SetUpAdapter(port))
        return fail(QStringLiteral("the adapter's set-up failed"));
    std::vector<std::uint8_t> reply;
    if (!FtdiExchangeCommand(port, {kCommandStart, 0x02, kGroup, kIdentify, 0}, &reply, clock))
        return fail(QStringLiteral("the recorder gave no identify reply"));
    // Must come before reply[4] is read: a complete frame can be shorter than five bytes.
    if (reply.size() != kIdentifyReplySize || reply[1] != kIdentifyReplySize - 3)
        return fail(QStringLiteral("the identify reply has the wrong length"));
    const std::uint8_t digit = reply[4];
    // The digit is an ASCII character, and this range keeps the index below within the eight
    // names: '5' selects names[5].
    if (digit < '0' || digit > '7')
        return fail(QStringLiteral("the recorder reported no digit 0 to 7"));
    const QString& name = request.names[digit - '0'];
    if (name.isEmpty())
        return fail(QStringLiteral("no name for the digit ") + QChar(digit));
    if (!CFtdiDevice::WriteDescription(port, name))
        return fail(QStringLiteral("writing the EEPROM failed"));
    port.Close();
    return finish(0, QStringLiteral("kvrhost: ftdi_recovery: the description of \"") + request.serial +
                         QStringLiteral("\" is now \"") + name + u'"');
}

int RunFtdiRecovery(const QStringList& tokens) {
    auto port = platform::devices::CreateLibFtdiPort();
    return RunFtdiRecovery(ParseRecoveryTokens(tokens), *port, RecoveryClock::Steady()).exitCode;
}
