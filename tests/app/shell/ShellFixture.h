// A private configuration and data folder for each shell test, so start-up
// writes its registry values and folders there, and the application and
// frame with their seams replaced: an update check that answers as told and
// a view whose import worker runs as told.
#pragma once

#include "app/shell/MainFrm.h"
#include "app/shell/Tamber.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kvrtest {

class FakeImportView : public CTamberView {
public:
    bool running = false;
    int cancels = 0;
    bool IsImportWorkerRunning() const override { return running; }

protected:
    void OnCancelImport() override { ++cancels; }
};

class TestFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    FakeImportView* FakeView() const { return static_cast<FakeImportView*>(View()); }

protected:
    std::unique_ptr<CTamberView> MakeView() override { return std::make_unique<FakeImportView>(); }
};

class TestApp : public CTamberApp {
public:
    BOOL updateAnswer = FALSE;
    int updateChecks = 0;

protected:
    BOOL RunUpdateCheck() override {
        ++updateChecks;
        return updateAnswer;
    }
};

class ShellTest : public ::testing::Test {
protected:
    QString ProductValue(const char* name) const;
    void SetProductValue(const char* name, const QString& value) const;

    TempDir m_dir;
    ScopedEnv m_config{"XDG_CONFIG_HOME", m_dir.file("config")};
    ScopedEnv m_data{"XDG_DATA_HOME", m_dir.file("data")};
};

} // namespace kvrtest
