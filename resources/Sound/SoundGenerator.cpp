// Build tool: writes one synthesised sound of the program folder as a WAV.
//   kvr_sound_gen click <out.wav>
//   kvr_sound_gen heartbeat <out.wav>
//   kvr_sound_gen meditation <index 0-6> <milliseconds> <out.wav>
//   kvr_sound_gen tone <milliseconds> <frequency> <out.wav>
#include "resources/Sound/Synth.h"
#include "resources/Sound/WavWriter.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::vector<int16_t>> synthesise(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "";
    if (kind == "click" && argc == 3)
        return kvrsound::clickSound();
    if (kind == "heartbeat" && argc == 3)
        return kvrsound::heartbeatSound();
    if (kind == "meditation" && argc == 5)
        return kvrsound::meditationTone(std::atoi(argv[2]), std::atoi(argv[3]));
    if (kind == "tone" && argc == 5)
        return kvrsound::sineTone(std::atoi(argv[2]), std::atof(argv[3]));
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<std::vector<int16_t>> samples = synthesise(argc, argv);
    if (!samples || samples->empty()) {
        std::fprintf(stderr, "usage: kvr_sound_gen click|heartbeat <out> | meditation <index> <ms> <out> | "
                             "tone <ms> <hz> <out>\n");
        return 2;
    }
    if (!kvrsound::writeWav(argv[argc - 1], kvrsound::kSampleRate, *samples)) {
        std::fprintf(stderr, "kvr_sound_gen: cannot write %s\n", argv[argc - 1]);
        return 1;
    }
    return 0;
}
