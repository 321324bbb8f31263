// Serves the synthetic ECG as a recorder of a kind would send it, on a free
// loopback port that it prints, to one connection:
//   kvr_fake_recorder_server <kind> <mode> [seconds] [--fast]
// Paced at 1000 samples a second unless --fast is given.
#include "tests/support/recorder/FakeRecorderServer.h"
#include "tests/support/recorder/RecorderEncoder.h"
#include "tests/support/recorder/RecorderSignals.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <kind> <mode> [seconds] [--fast]\n", argv[0]);
        return 2;
    }
    const int kind = std::atoi(argv[1]);
    const int mode = std::atoi(argv[2]);
    const double seconds = argc > 3 && argv[3][0] != '-' ? std::atof(argv[3]) : 60;
    const bool fast = std::strcmp(argv[argc - 1], "--fast") == 0;
    if (kvrtest::FramingOf(kind, mode) == kvrtest::Framing::None || seconds <= 0) {
        std::fprintf(stderr, "no stream for kind %d in mode %d\n", kind, mode);
        return 2;
    }
    kvrtest::FakeRecorderOptions options;
    options.kind = kind;
    options.stream = kvrtest::RecorderEncoder(kind, mode).Encode(kvrtest::RecorderEcg(seconds, 1));
    options.sendSize = 640;
    if (!fast)
        options.sendInterval = kvrtest::RealTimeInterval(kind, mode, options.sendSize);
    kvrtest::FakeRecorderServer server(options);
    if (!server.Start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::printf("%u\n", unsigned(server.port()));
    std::fflush(stdout);
    while (server.bytesSent() < options.stream.size())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
