// The frame reader against well-formed, broken and mutated frames. Until the
// fuzzing harnesses are in place, a seeded mutation run replays the same
// kind of inputs on every test run.
#include "platform/ipc/Frame.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using namespace platform::ipc;

RequestFrame sample() {
    // The target needs more than 32 bits and wParam has all 64 set, so a field cut short on the
    // way would show.
    return RequestFrame{"DM_BRIDGEUSBTOIP_READY", 0x123456789ull * 512 + 1, 0xFFFFFFFFFFFFFFFFull, 7};
}

TEST(Frame, ARequestAndAnAnswerTravelWhole) {
    const std::vector<std::uint8_t> bytes = EncodeRequestFrame(sample());
    ASSERT_LE(bytes.size(), kMaxFrameSize);
    RequestFrame parsed;
    ASSERT_TRUE(ParseRequestFrame(bytes.data(), bytes.size(), &parsed));
    EXPECT_EQ(parsed.name, sample().name);
    EXPECT_EQ(parsed.target, sample().target);
    EXPECT_EQ(parsed.wParam, sample().wParam);
    EXPECT_EQ(parsed.lParam, sample().lParam);

    // A negative result shows that the sign survives the trip.
    const std::vector<std::uint8_t> answer = EncodeAnswerFrame(-2);
    std::int64_t result = 0;
    ASSERT_TRUE(ParseAnswerFrame(answer.data(), answer.size(), &result));
    EXPECT_EQ(result, -2);
    // Neither kind is taken for the other.
    EXPECT_FALSE(ParseAnswerFrame(bytes.data(), bytes.size(), &result));
    EXPECT_FALSE(ParseRequestFrame(answer.data(), answer.size(), &parsed));
}

// The encoder reports a name it cannot carry by returning an empty vector. The third name is built
// with an explicit length, because the literal alone would end at its zero byte.
TEST(Frame, NamesThatCannotTravelAreNotEncoded) {
    for (const std::string& name :
         {std::string(), std::string(kMaxNameBytes + 1, 'a'), std::string("a\0b", 3)}) {
        RequestFrame frame = sample();
        frame.name = name;
        EXPECT_TRUE(EncodeRequestFrame(frame).empty());
    }
    // Even the longest name must not push a frame past kMaxFrameSize.
    RequestFrame longest = sample();
    longest.name.assign(kMaxNameBytes, 'n');
    EXPECT_LE(EncodeRequestFrame(longest).size(), kMaxFrameSize);
}

TEST(Frame, BrokenFramesAreRefused) {
    const std::vector<std::uint8_t> valid = EncodeRequestFrame(sample());
    // Copies the valid frame and changes one byte, so each such case is broken in a single way.
    // The offsets below follow the frame layout: magic up to byte 3, version at 4, kind at 6, name
    // length at 8 and a reserved field at 10. A change of layout has to move them too.
    auto with = [&](size_t offset, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = valid;
        bytes[offset] = value;
        return bytes;
    };
    std::vector<std::uint8_t> longer = valid;
    longer.push_back('x');
    std::vector<std::uint8_t> zeroInName = valid;
    // The name ends the frame, so this changes its last character and leaves all lengths correct.
    zeroInName.back() = 0;
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"truncated", std::vector<std::uint8_t>(valid.begin(), valid.end() - 1)},
        {"a byte too many", longer},
        {"oversized", std::vector<std::uint8_t>(kMaxFrameSize + 1, 0)},
        {"wrong magic", with(3, 0)},
        {"wrong version", with(4, 2)},
        {"wrong kind", with(6, 2)},
        {"empty name", with(8, 0)},
        {"reserved set", with(10, 1)},
        {"zero byte in the name", zeroInName},
    };
    for (const auto& c : cases) {
        RequestFrame parsed;
        EXPECT_FALSE(ParseRequestFrame(c.bytes.data(), c.bytes.size(), &parsed)) << c.name;
    }
    RequestFrame parsed;
    // A null pointer has to be refused even when the size claims there are bytes to read.
    EXPECT_FALSE(ParseRequestFrame(nullptr, 40, &parsed));
}

// Flips, overwrites, cuts and grows seed frames: the readers never read
// outside what they were given (the sanitizers watch), and whatever they
// accept encodes back to the very same bytes.
TEST(Frame, MutatedFramesNeverCrashTheReaders) {
    RequestFrame longName = sample();
    longName.name.assign(kMaxNameBytes, 'z');
    // Requests and answers are both seeded, so that mutations start from frames each reader
    // accepts.
    const std::vector<std::vector<std::uint8_t>> seeds = {EncodeRequestFrame(sample()),
                                                          EncodeRequestFrame(longName), EncodeAnswerFrame(1),
                                                          EncodeAnswerFrame(0)};
    // A fixed seed makes the run repeatable in one build. The insert below draws twice within one
    // argument list, whose order the language leaves open, so another compiler may see different
    // frames.
    std::mt19937 random(20260101);
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::uint8_t> bytes = seeds[random() % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // An empty frame has no valid index and a remainder by zero is undefined, so it uses
            // 0. The two overwriting edits then do nothing, while the insert still works at 0 and
            // can grow the frame again.
            const size_t at = bytes.empty() ? 0 : random() % bytes.size();
            switch (random() % 4) {
            case 0:
                if (!bytes.empty())
                    bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:
                if (!bytes.empty())
                    bytes[at] = static_cast<std::uint8_t>(random());
                break;
            case 2:
                // The position is below the size, so a frame that is not empty loses at least one
                // byte and may lose them all.
                bytes.resize(at);
                break;
            default:
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), random() % 64,
                             static_cast<std::uint8_t>(random()));
                break;
            }
        }
        // A copy of exactly the mutated size, so reading past it is caught.
        const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[std::max<size_t>(bytes.size(), 1)]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        RequestFrame request;
        if (ParseRequestFrame(exact.get(), bytes.size(), &request)) {
            // Holds only if a message has exactly one accepted encoding. If the reader let a set
            // reserved byte pass, for instance, encoding again would not bring it back and the
            // bytes would differ.
            EXPECT_EQ(EncodeRequestFrame(request), bytes);
        }
        std::int64_t result = 0;
        if (ParseAnswerFrame(exact.get(), bytes.size(), &result)) {
            EXPECT_EQ(EncodeAnswerFrame(result), bytes);
        }
    }
}

} // namespace
