// The outcome of one socket operation that may wait: done (with a byte
// count), timed out, closed by the peer, or failed (with an errno code).
#pragma once

#include <cstddef>

namespace platform::net {

struct IoResult {
    enum Status { Ok, Timeout, Closed, Error };
    Status status = Error;
    std::size_t bytes = 0; // bytes moved, also the part done before a timeout
    int error = 0;         // the errno code of an Error

    bool ok() const { return status == Ok; }
};

} // namespace platform::net
