// The objects that exist before start-up runs, and the folder set they hold.
#include "KVRSDK/StartupGlobals.h"

#include "platform/win/RegisteredMessages.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(StartupGlobalsTest, StartValues) {
    EXPECT_FLOAT_EQ(g_cardHeight, 70.0f);
    EXPECT_TRUE(g_statusText.isEmpty());
    EXPECT_TRUE(g_recorderName.isEmpty());
    EXPECT_FALSE(g_clickSound.IsMuted());
}

TEST(StartupGlobalsTest, DeviceHostMessagesAreRegisteredByName) {
    const DeviceHostMessages& ids = GetDeviceHostMessages();
    const UINT all[] = {ids.close, ids.ready, ids.setName, ids.setNameResult, ids.shutdown};
    // A set drops equal entries, so a size of 5 proves that no two messages share an id.
    EXPECT_EQ(QSet<UINT>(std::begin(all), std::end(all)).size(), 5);
    // Registering a name again returns the id it already has, which shows that this text was the
    // one used.
    EXPECT_EQ(ids.ready, RegisterWindowMessage(QStringLiteral("DM_BRIDGEUSBTOIP_READY")));
    EXPECT_EQ(ids.shutdown, RegisterWindowMessage(QStringLiteral("DM_BRIDGEUSBTOIP_SHUTDOWN")));
    // Registered window messages are numbered from 0xC000 upwards, apart from the fixed ones.
    EXPECT_GE(ids.close, 0xC000u);
}

TEST(StartupGlobalsTest, FolderSetOfTheProduct) {
    kvrtest::TempDir dir;
    kvrtest::ScopedEnv dataHome{"XDG_DATA_HOME", dir.file("share")};
    kvrtest::ScopedEnv tmp{"TMPDIR", dir.path().string()};
    // The variables have to be set before this call. It fills global strings, which keep these
    // paths after the test's folder and environment are gone.
    InitStartupFolders();
    EXPECT_TRUE(g_dataFolder.endsWith(QStringLiteral("/Velmora/Quorvane")));
    EXPECT_TRUE(g_tempFolder.endsWith(QStringLiteral("/Quorvane")));
    EXPECT_TRUE(g_tempFolder.startsWith(QString::fromStdString(dir.path().string())));
}

} // namespace
