// The frames a peer process sends: whatever arrives is parsed as a request and
// as an answer without a read past the packet, and an accepted request
// encodes again into a frame that parses to the same message.
#include "platform/ipc/Frame.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::ipc;
    RequestFrame request;
    if (ParseRequestFrame(data, size, &request)) {
        const std::vector<std::uint8_t> again = EncodeRequestFrame(request);
        RequestFrame reread;
        if (again.empty() || !ParseRequestFrame(again.data(), again.size(), &reread) ||
            reread.name != request.name || reread.target != request.target ||
            reread.wParam != request.wParam || reread.lParam != request.lParam)
            std::abort();
    }
    std::int64_t result = 0;
    if (ParseAnswerFrame(data, size, &result)) {
        const std::vector<std::uint8_t> again = EncodeAnswerFrame(result);
        std::int64_t reread = 0;
        if (!ParseAnswerFrame(again.data(), again.size(), &reread) || reread != result)
            std::abort();
    }
    return 0;
}
