// A page stand-in for the questionnaire charts: it records the answer and
// mouse messages it gets and, when given a path, tells the circle
// questionnaire where the patient's profile is.
#pragma once

#include "app/charts/KVRPatientProfileSource.h"
#include "app/charts/KVRQuestItemView.h"

#include "KVRSDK/StartupGlobals.h"
#include "tests/support/charts/ChartFixture.h"

#include <vector>

namespace kvrtest {

class QuestParent : public NotifyRecorder {
public:
    struct Answer {
        WPARAM first;
        LPARAM second;
        bool operator==(const Answer&) const = default;
    };
    std::vector<Answer> answers;
    int mouseMessages = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == KVR_MSG_QUEST_ANSWER) {
            answers.push_back({wParam, lParam});
            return 0;
        }
        if (message == KVR_MSG_QUEST_MOUSE) {
            ++mouseMessages;
            return 0;
        }
        return NotifyRecorder::WindowProc(message, wParam, lParam);
    }
};

class ProfileQuestParent : public QuestParent, public KVRPatientProfileSource {
public:
    QString profilePath;
    QString PatientProfilePath() const override { return profilePath; }
};

// Creates the parent and a chart in it, the test clock running.
template <typename Chart, typename Parent = QuestParent> class QuestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_languageTable.RegisterStringNames(); // every text is its id's name
        ASSERT_TRUE(
            parent.CreateEx(0, QString(), "Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1100, 800), nullptr, 0));
        chart = std::make_unique<Chart>();
        chart->SetFrameStyle(3);
        ASSERT_TRUE(
            chart->Create(QString(), "Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), &parent, 637));
    }
    void TearDown() override {
        chart.reset();
        parent.DestroyWindow();
    }
    void advance(std::uint64_t ms = 20) { platform::TimerService::advance(ms); }

    platform::ManualClockScope clock;
    Parent parent;
    std::unique_ptr<Chart> chart;
};

} // namespace kvrtest
