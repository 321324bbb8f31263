// The cloud settings procedure of the cloud toggle and the settings menu,
// with a dialog that answers as told: which key starts the exchange after
// OK and after Cancel, none when the dialog does not open, and the running
// thread stopped (or waited on) before the new start.
#include "ShellFixture.h"

#include "platform/win/MessageBox.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

class CloudSettingsApp : public CTamberApp {
public:
    INT_PTR answer = 0;
    QString typedKey;
    std::vector<QString> startedWith;
    bool threadLeftAtStart = false;

    void SetWaits(std::chrono::milliseconds first, std::chrono::milliseconds second) {
        m_cloudFirstWait = first;
        m_cloudSecondWait = second;
    }

protected:
    INT_PTR RunCloudDialog(CWnd*, QString& key) override {
        key = typedKey;
        return answer;
    }
    void StartCloud(const QString& key) override {
        startedWith.push_back(key);
        threadLeftAtStart = m_cloud.Exists();
    }
};

class CloudSettingsTest : public kvrtest::ShellTest {
protected:
    // A cloud thread that ends `lingerMs` after its stop flag is set.
    void StartThread(int lingerMs = 0) {
        ASSERT_TRUE(app.m_cloud.Start([lingerMs](const std::atomic<bool>& stop) {
            while (!stop)
                std::this_thread::sleep_for(2ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(lingerMs));
            return DWORD{0};
        }));
    }

    CloudSettingsApp app;
};

TEST_F(CloudSettingsTest, TheDialogsAnswerChoosesTheKey) {
    struct Case {
        const char* what;
        INT_PTR answer;
        const char* stored;
        std::vector<QString> startedWith;
    };
    const Case cases[] = {
        {"the dialog did not open", 0, "stored-key", {}},
        {"OK: the key typed", IDOK, "stored-key", {QStringLiteral("typed-key")}},
        {"Cancel after editing: the stored key", IDCANCEL, "stored-key", {QStringLiteral("stored-key")}},
        {"Cancel without a stored key", IDCANCEL, "", {QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetProductValue("CloudKey", QString::fromLatin1(c.stored));
        app.startedWith.clear();
        app.answer = c.answer;
        app.typedKey = QStringLiteral("typed-key");
        StartThread();
        app.RunCloudSettings(nullptr);
        EXPECT_EQ(app.startedWith, c.startedWith);
        // A start always follows the end of the running thread; without a
        // start the thread goes on.
        if (c.startedWith.empty())
            EXPECT_FALSE(app.m_cloud.StopFlag().load());
        else
            EXPECT_FALSE(app.threadLeftAtStart);
        EXPECT_TRUE(app.m_cloud.Stop(5s));
        EXPECT_EQ(ProductValue("CloudKey"), QString::fromLatin1(c.stored)); // nothing stored here
    }
}

TEST_F(CloudSettingsTest, AThreadInsideATransferIsWaitedOnBeforeTheRestart) {
    app.answer = IDOK;
    app.typedKey = QStringLiteral("typed-key");
    app.SetWaits(10ms, 5s);
    StartThread(150); // longer than the first wait
    app.RunCloudSettings(nullptr);
    EXPECT_EQ(app.startedWith, std::vector<QString>{QStringLiteral("typed-key")});
    EXPECT_FALSE(app.threadLeftAtStart);
}

TEST_F(CloudSettingsTest, NoSecondThreadStartsBesideOneThatWillNotStop) {
    app.answer = IDOK;
    app.typedKey = QStringLiteral("typed-key");
    app.SetWaits(10ms, 20ms);
    StartThread(300); // longer than both waits
    app.RunCloudSettings(nullptr);
    EXPECT_TRUE(app.startedWith.empty());
    EXPECT_TRUE(app.m_cloud.Stop(5s));
}

} // namespace
