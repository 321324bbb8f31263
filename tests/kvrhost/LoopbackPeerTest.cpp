/*
 * Checks which addresses count as loopback, and that a loopback connection passes the peer check
 * only when its client socket belongs to the user running the test. The second test has connectAs
 * make each client on a short-lived thread, accepts the connection on a listener bound to port 0,
 * and hands the accepted socket to the check.
 */
#include "kvrhost/LoopbackPeer.h"
#include "platform/net/TcpListener.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(LoopbackPeer, AddressesInsideAndOutsideLoopback) {
    for (const char* inside : {"127.0.0.1", "127.255.0.9"})
        EXPECT_TRUE(IsLoopbackAddress(QString::fromLatin1(inside))) << inside;
    for (const char* outside : {"10.1.2.3", "128.0.0.1", "::1", "", "localhost"})
        EXPECT_FALSE(IsLoopbackAddress(QString::fromLatin1(outside))) << outside;
}

// The client's socket as another user owns it: a thread that takes the
// user nobody for its own credentials (Linux keeps them per thread).
void connectAs(uid_t user, std::uint16_t port, platform::net::TcpSocket* client) {
    std::thread([&] {
        // The raw system call changes this thread alone, while the C library's setresuid would
        // change the listener's thread too. The -1 arguments keep the real and saved ids.
        if (user != geteuid()) {
            ASSERT_EQ(syscall(SYS_setresuid, -1, user, -1), 0);
        }
        client->connect(QStringLiteral("127.0.0.1"), port, 5000);
    }).join();
}

TEST(LoopbackPeer, OnlyAClientOfTheSameUserIsServed) {
    platform::net::TcpListener listener;
    ASSERT_TRUE(listener.listen(QStringLiteral("127.0.0.1"), 0));
    platform::net::TcpSocket mine;
    connectAs(geteuid(), listener.port(), &mine);
    std::optional<platform::net::TcpSocket> accepted = listener.accept(5000);
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(IsSameUserLoopbackPeer(*accepted, listener.port()));

    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, so that a client can be another user's";
    platform::net::TcpSocket theirs;
    connectAs(65534, listener.port(), &theirs);
    accepted = listener.accept(5000);
    ASSERT_TRUE(accepted);
    EXPECT_FALSE(IsSameUserLoopbackPeer(*accepted, listener.port()));
}

} // namespace
