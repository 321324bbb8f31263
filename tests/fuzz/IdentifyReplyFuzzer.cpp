// The identify exchange of the FTDI recovery mode: whatever the recorder
// sends, in whatever pieces, the exchange ends within its time limit, and a
// reply it accepts is one whole frame of the identify command.
#include "kvrhost/FtdiRecovery.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/kvrhost/support/FakeFtdiPort.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each piece: one byte giving its length (1 to 64), then its bytes.
    auto pieces = std::make_shared<std::vector<std::vector<std::uint8_t>>>();
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = std::min<std::size_t>(data[at] % 64 + 1, size - at - 1);
        pieces->emplace_back(data + at + 1, data + at + 1 + length);
        at += 1 + length;
    }
    auto adapter = std::make_shared<kvrtest::FakeFtdiAdapter>("FT1");
    auto next = std::make_shared<std::size_t>(0);
    adapter->ReplyWith([pieces, next] {
        return *next < pieces->size() ? (*pieces)[(*next)++] : std::vector<std::uint8_t>{};
    });
    kvrtest::FakeFtdiPort port(adapter);
    port.OpenBySerial("FT1");
    const RecoveryClock clock{[adapter] { return adapter->clockMs.load(); },
                              [adapter](int ms) { adapter->Sleep(ms); }};
    const std::uint64_t start = adapter->clockMs;
    std::vector<std::uint8_t> reply;
    const bool answered = FtdiExchangeCommand(port, {0x1B, 0x02, 0xD3, 0x00, 0}, &reply, clock);
    if (adapter->clockMs - start > 3000 + 20)
        kvrfuzz::Fail("the exchange ran past its time limit");
    if (answered && (reply.size() < 4 || reply[0] != 0xB1 || reply[2] != 0xD3 || reply[3] != 0x00 ||
                     reply.size() != static_cast<std::size_t>(reply[1]) + 3))
        kvrfuzz::Fail("an accepted reply is no whole identify frame");
    return 0;
}
