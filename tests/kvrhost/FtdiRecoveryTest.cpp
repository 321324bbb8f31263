// The FTDI recovery mode on the scripted adapter, timed by the adapter's
// clock: the command line's names, the identify exchange, hostile replies
// and the outcome (exit code and event-log line).
#include "kvrhost/FtdiRecovery.h"
#include "KVRSDK/EventLog.h"
#include "tests/kvrhost/support/FakeFtdiPort.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <random>

namespace kvrtest {
namespace {

using Bytes = std::vector<std::uint8_t>;
const std::string kSerial = "FT123";

// An identify reply reporting `digit`, of the usual 37 bytes unless told.
Bytes identifyReply(std::uint8_t digit, std::size_t size = 37) {
    // Byte 1 holds the size less three, so the usual 37 bytes give 34, or 0x22. The size must be
    // at least 5 for the digit to fit.
    Bytes reply(size, 0x20);
    reply[0] = 0xB1;
    reply[1] = static_cast<std::uint8_t>(size - 3);
    reply[2] = 0xD3;
    reply[3] = 0x00;
    reply[4] = digit;
    return reply;
}

// The recorder answers with these pieces, one a queue query, then silence.
std::function<Bytes()> pieces(std::vector<Bytes> parts) {
    // The list and the position are shared between copies of the function, so a copy held by the
    // adapter goes on where another stopped instead of starting over.
    auto left = std::make_shared<std::vector<Bytes>>(std::move(parts));
    auto at = std::make_shared<std::size_t>(0);
    return [left, at] { return *at < left->size() ? (*left)[(*at)++] : Bytes{}; };
}

class FtdiRecovery : public ::testing::Test {
protected:
    // The clock both reads and advances the adapter's time, so the time limits run out without
    // real waiting. The current adapter is used, so a test that replaces it has to do so, and
    // script its replies, before calling this.
    RecoveryOutcome run(const QStringList& tokens) {
        FakeFtdiPort port(adapter);
        RecoveryClock clock{[this] { return adapter->clockMs.load(); },
                            [this](int ms) { adapter->Sleep(ms); }};
        return RunFtdiRecovery(ParseRecoveryTokens(tokens), port, clock);
    }
    void replyWith(std::vector<Bytes> parts) { adapter->ReplyWith(pieces(std::move(parts))); }

    std::shared_ptr<FakeFtdiAdapter> adapter = std::make_shared<FakeFtdiAdapter>(kSerial);
    // The first token is the serial. In the others the first character is the digit and the rest
    // the name.
    const QStringList names = {"FT123", "3Ward3", "0Zero"};
};

TEST(FtdiRecoveryCommandLine, NamesByDigit) {
    // The first character is taken off a name token even when it is no digit: "X12" puts "12" into
    // entry 0. A lone "3" looks the same here as no token at all, because a null and an empty
    // QString compare equal.
    const struct {
        const char* name;
        QStringList tokens;
        QString serial;
        std::array<QString, 8> names;
    } cases[] = {
        {"\"ftdi_recovery\" alone", {}, {}, {}},
        {"a serial without names", {"FT1"}, "FT1", {}},
        {"the later of two tokens wins", {"FT1", "3ABC", "3XYZ"}, "FT1", {{{}, {}, {}, "XYZ"}}},
        {"a digit alone: an empty name", {"FT1", "3"}, "FT1", {}},
        {"no digit first: entry 0", {"FT1", "X12"}, "FT1", {{"12"}}},
        {"digits 8 and 9 are ignored",
         {"FT1", "8Eight", "9Nine", "7Seven"},
         "FT1",
         {{{}, {}, {}, {}, {}, {}, {}, "Seven"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecoveryRequest request = ParseRecoveryTokens(c.tokens);
        EXPECT_EQ(request.serial, c.serial);
        EXPECT_EQ(request.names, c.names);
    }
}

TEST_F(FtdiRecovery, WritesTheNameOfTheReportedDigit) {
    replyWith({identifyReply('3')});
    const RecoveryOutcome outcome = run(names);
    EXPECT_EQ(outcome.exitCode, 0);
    // Comparing the whole buffer also shows that the command went out once, with no repeat.
    EXPECT_EQ(adapter->Written(), (Bytes{0x1B, 0x02, 0xD3, 0x00, 0x10}));
    EXPECT_EQ(adapter->Eeprom().description, "Ward3");
    EXPECT_EQ(adapter->Eeprom().manufacturer, "Maker");
    const std::vector<std::string> calls = adapter->Calls();
    const std::vector<std::string> tail = {"eeread", "program", "cycle", "close"};
    // Stops the test on a short list, from which four steps back from the end would leave the
    // vector.
    ASSERT_GE(calls.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()), tail);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 2),
              (std::vector<std::string>{"open FT123", "reset"}));
}

TEST_F(FtdiRecovery, RepliesAndTheirOutcomes) {
    Bytes refused = identifyReply('3');
    refused[3] = 0x80;
    const Bytes reply = identifyReply('3');
    // A row without tokens uses the fixture's names. The 36-byte reply carries a length byte that
    // fits its own size, 33, and is still refused: the total has to be 37. In the garbage row the
    // 0xB1 is followed by 0x42, so it does not pass for the start of a frame.
    const struct {
        const char* name;
        std::vector<Bytes> pieces;
        QStringList tokens;
        int exitCode;
        const char* logged;
        std::uint64_t maxClockMs; // the exchange's end on the adapter's clock
    } cases[] = {
        {"a reply in three pieces is collected",
         {Bytes(reply.begin(), reply.begin() + 5), Bytes(reply.begin() + 5, reply.begin() + 20),
          Bytes(reply.begin() + 20, reply.end())},
         {},
         0,
         "is now \"Ward3\"",
         1000},
        {"garbage before the frame is skipped", {{0x00, 0xB1, 0x42}, reply}, {}, 0, "is now", 1000},
        {"0x80 in byte 3 ends the exchange at once", {refused}, {}, 1, "no identify reply", 100},
        {"silence ends it at the time limit", {}, {}, 1, "no identify reply", 4000},
        {"a digit 8", {identifyReply('8')}, {}, 1, "no digit 0 to 7", 1000},
        {"a 36-byte reply", {identifyReply('3', 36)}, {}, 1, "wrong length", 1000},
        {"an empty entry", {reply}, {"FT123", "3"}, 1, "no name for the digit 3", 1000},
        {"no names at all", {reply}, {"FT123"}, 1, "no name for the digit 3", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaced before the replies are scripted, since those belong to the adapter, and its
        // clock and program count start afresh.
        adapter = std::make_shared<FakeFtdiAdapter>(kSerial);
        replyWith(c.pieces);
        const RecoveryOutcome outcome = run(c.tokens.isEmpty() ? names : c.tokens);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_TRUE(outcome.logLine.contains(QString::fromUtf8(c.logged))) << outcome.logLine.toStdString();
        EXPECT_EQ(adapter->Programs(), c.exitCode == 0 ? 1 : 0);
        // The 1000 ms added here lie before the exchange. A refusal must therefore be over before
        // 1100 on the adapter's clock, and silence must end from 4000 to below 5000.
        EXPECT_LT(adapter->clockMs.load(), 1000 + c.maxClockMs);
        if (c.pieces.empty()) { // silence: the whole limit is waited out
            EXPECT_GE(adapter->clockMs.load(), 1000u + 3000u);
        }
        // The port is closed on success and on failure alike.
        EXPECT_EQ(adapter->Calls().back(), "close");
    }
}

TEST_F(FtdiRecovery, HostileRepliesWriteNothing) {
    // A fixed seed, so the same noise comes in each run of the test.
    std::mt19937 random(7);
    // The start of a frame has to lie within one chunk. The split row would join up to a
    // well-formed 37-byte reply for the digit 3 (2 + 3 + 32 bytes after the leading 0x00), yet
    // nothing is written. The endless rows never fall silent, so the time limit has to end them
    // while data is still coming.
    const struct {
        const char* name;
        std::function<Bytes()> recorder;
    } cases[] = {
        {"a length byte of 0xFF", pieces({{0xB1, 0xFF, 0xD3, 0x00, '3'}})},
        {"endless 0xB1 bytes", [] { return Bytes(512, 0xB1); }},
        {"a frame start split across two chunks",
         pieces({{0x00, 0xB1, 0x22}, {0xD3, 0x00, '3'}, Bytes(32, '3')})},
        {"3000 ms of random bytes",
         [&random] {
             Bytes chunk(115);
             for (std::uint8_t& b : chunk)
                 b = static_cast<std::uint8_t>(random() | 0x01); // never 0x00: no identify echo
             return chunk;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        adapter = std::make_shared<FakeFtdiAdapter>(kSerial);
        adapter->ReplyWith(c.recorder);
        const RecoveryOutcome outcome = run(names);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(adapter->Programs(), 0);
        EXPECT_EQ(adapter->Eeprom().description, "Recorder");
    }
}

TEST_F(FtdiRecovery, FailuresOfTheAdapterEndWithExitCode1AndALogLine) {
    TempDir folder;
    // Has to come before the runs, whose log lines are read back from this file at the end.
    KVR_LOG_INIT(QString::fromStdString(folder.file("kvrhost.log")), FALSE);
    // A failed write of the command is reported like a missing reply. A failed read and a failed
    // program of the EEPROM share one message, and the old description stays in both cases.
    const struct {
        const char* name;
        std::string failing;
        QStringList tokens;
        const char* logged;
    } cases[] = {
        {"no adapter", {}, {"OTHER", "3Ward3"}, "no adapter with the serial \"OTHER\""},
        {"a set-up step", "latency", {}, "set-up failed"},
        {"the command's write", "write", {}, "no identify reply"},
        {"the EEPROM read", "eeread", {}, "writing the EEPROM failed"},
        {"the EEPROM program", "program", {}, "writing the EEPROM failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        adapter = std::make_shared<FakeFtdiAdapter>(kSerial);
        replyWith({identifyReply('3')});
        if (!c.failing.empty())
            adapter->Fail(c.failing);
        const RecoveryOutcome outcome = run(c.tokens.isEmpty() ? names : c.tokens);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.logLine.contains(QString::fromUtf8(c.logged))) << outcome.logLine.toStdString();
        EXPECT_EQ(adapter->Eeprom().description, "Recorder");
    }
    QFile log(QString::fromStdString(folder.file("kvrhost.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    // The log holds UTF-16, two bytes to a unit, hence half the byte count.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
    // Five rows, one line each: a second line for a failure would break the count as much as a
    // missing one.
    EXPECT_EQ(text.count(QStringLiteral("ftdi_recovery")), 5);
    EXPECT_TRUE(text.contains(QStringLiteral("writing the EEPROM failed; nothing written")));
}

TEST_F(FtdiRecovery, ANameOf70BytesIsCutTo63) {
    // The digit has to match the token's first character. That character is taken off before the
    // cut, so 70 bytes of name are left and 63 are written.
    replyWith({identifyReply('5')});
    EXPECT_EQ(run({"FT123", "5" + QString(70, u'n')}).exitCode, 0);
    EXPECT_EQ(adapter->Eeprom().description, std::string(63, 'n'));
}

TEST(FtdiRecoveryRealAdapter, IdentifiesAndRenames) {
    GTEST_SKIP() << "no adapter and recorder at hand: run `kvrhost ftdi_recovery <serial> <digit><name> ...` "
                    "against one and look at the adapter's new description";
}

} // namespace
} // namespace kvrtest
