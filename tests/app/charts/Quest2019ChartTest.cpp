// The circle questionnaire CKVRChartQuest2019: the circles' geometry after a
// paint, the answer flow and its wraps, the stored answer highlighted from
// the parent's profile, the mouse messages and pixels of hovered and pressed
// circles.
#include "app/charts/KVRChartQuest2019.h"

#include "KVRSDK/KVRKeyFile.h"
#include "tests/app/charts/QuestParent.h"

#include <QTemporaryDir>
#include <cmath>
#include <optional>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;
using Answer = kvrtest::QuestParent::Answer;

namespace {

constexpr int kPrevious = CKVRChartQuest2019::kPreviousCircle;
constexpr int kNext = CKVRChartQuest2019::kNextCircle;

template <typename Parent> class CircleQuest : public kvrtest::QuestFixture<CKVRChartQuest2019, Parent> {
protected:
    void SetUp() override {
        kvrtest::QuestFixture<CKVRChartQuest2019, Parent>::SetUp();
        this->chart->SetMargins(10, 20, 10, 20); // a plot of 980 x 660 at (10, 20)
        this->advance();
    }
    CPoint centre(int circle) const {
        const CKVRAnswerCircle& c = this->chart->Circle(circle);
        return CPoint(static_cast<int>(c.centreX), static_cast<int>(c.centreY));
    }
    void send(UINT message, CPoint p) { this->chart->SendMessage(message, 0, MAKELPARAM(p.x, p.y)); }
    void click(int circle) {
        send(WM_LBUTTONDOWN, centre(circle));
        send(WM_LBUTTONUP, centre(circle));
        this->advance();
    }
    // The answer circle (1..6) marked pressed, if any.
    std::optional<int> pressedCircle() const {
        for (int c = 0; c < CKVRChartQuest2019::kCircleCount; ++c)
            if (this->chart->Circle(c).pressed)
                return c;
        return std::nullopt;
    }
};

using CircleQuestChart = CircleQuest<kvrtest::QuestParent>;
using ProfileCircleQuestChart = CircleQuest<kvrtest::ProfileQuestParent>;

TEST_F(CircleQuestChart, CirclesTakeTheirPlacesFromOnePaint) {
    CRect plot;
    chart->GetPlotRect(&plot);
    ASSERT_EQ(plot, CRect(10, 20, 990, 680));
    struct Case {
        int circle;
        double x, y, radius;
    };
    // The answer row at w / 2 and h / 1.5 without the plot's offset.
    for (const Case c : {Case{1, 302.5, 520, 30}, Case{2, 377.5, 520, 30}, Case{3, 452.5, 520, 30},
                         Case{4, 527.5, 520, 30}, Case{5, 602.5, 520, 30}, Case{6, 677.5, 520, 30},
                         Case{kPrevious, 132, 342, 24}, Case{kNext, 868, 342, 24}}) {
        const CKVRAnswerCircle& circle = chart->Circle(c.circle);
        EXPECT_DOUBLE_EQ(circle.centreX, c.x) << c.circle;
        EXPECT_DOUBLE_EQ(circle.centreY, c.y) << c.circle;
        EXPECT_DOUBLE_EQ(circle.radius, c.radius) << c.circle;
    }
}

TEST_F(CircleQuestChart, AnAnswerMovesToTheLowestUnansweredQuestion) {
    click(1); // question 0: answer 0
    click(6); // question 1: answer 5
    EXPECT_EQ(chart->CurrentQuestion(), 2);
    click(kNext);
    click(kNext);
    click(kNext);
    ASSERT_EQ(chart->CurrentQuestion(), 5);
    click(3);
    EXPECT_EQ(chart->CurrentQuestion(), 2);
    EXPECT_EQ(parent.answers, (std::vector<Answer>{{0, 0}, {1, 5}, {5, 2}}));
    EXPECT_TRUE(chart->IsAnswered(5));
    EXPECT_FALSE(chart->IsAnswered(2));
}

TEST_F(CircleQuestChart, AnsweringTheLastQuestionWrapsToTheFirst) {
    for (int q = 0; q < CKVRChartQuest2019::kQuestionCount; ++q) {
        ASSERT_EQ(chart->CurrentQuestion(), q);
        click(1 + q % 6);
    }
    EXPECT_EQ(chart->CurrentQuestion(), 0);
    ASSERT_EQ(parent.answers.size(), 60u);
    EXPECT_EQ(parent.answers.back(), (Answer{59, 59 % 6}));
}

TEST_F(CircleQuestChart, NavigationWrapsAndSendsNoAnswer) {
    click(kPrevious);
    EXPECT_EQ(chart->CurrentQuestion(), 59);
    click(kNext);
    EXPECT_EQ(chart->CurrentQuestion(), 0);
    EXPECT_TRUE(parent.answers.empty());
}

TEST_F(CircleQuestChart, EveryMoveAndPressTellsTheParentAndTheEdgeIsOutside) {
    const CPoint edge(132 + 24, 342); // on the edge of "<<"
    send(WM_MOUSEMOVE, edge);
    EXPECT_FALSE(chart->Circle(kPrevious).hover);
    send(WM_MOUSEMOVE, edge - CSize(1, 0));
    EXPECT_TRUE(chart->Circle(kPrevious).hover);
    EXPECT_EQ(parent.mouseMessages, 2);
    // A double click arrives as press, release, double click, release: only
    // the press tells the parent, and each release answers.
    send(WM_LBUTTONDOWN, centre(2));
    send(WM_LBUTTONUP, centre(2));
    send(WM_LBUTTONDBLCLK, centre(2));
    send(WM_LBUTTONUP, centre(2));
    EXPECT_EQ(parent.mouseMessages, 3);
    EXPECT_EQ(parent.answers, (std::vector<Answer>{{0, 1}, {1, 1}}));
    // A click on the edge goes nowhere.
    send(WM_LBUTTONDOWN, edge);
    send(WM_LBUTTONUP, edge);
    EXPECT_EQ(chart->CurrentQuestion(), 2);
}

TEST_F(CircleQuestChart, AParentWithoutAProfileHighlightsNothing) {
    click(4);
    click(kPrevious);
    ASSERT_EQ(chart->CurrentQuestion(), 0);
    EXPECT_EQ(pressedCircle(), std::nullopt);
}

TEST_F(ProfileCircleQuestChart, GoingBackHighlightsTheStoredAnswerOnlyWhenItIsZeroToFive) {
    QTemporaryDir folder;
    parent.profilePath = folder.filePath("patient.profile");
    click(2); // question 0 answered, question 1 shown
    struct Case {
        const char* stored; // null: no key
        std::optional<int> pressed;
    };
    for (const Case c : {Case{"3", 4}, Case{"0", 1}, Case{"5", 6}, Case{"6", std::nullopt},
                         Case{"-1", std::nullopt}, Case{"x", std::nullopt}, Case{nullptr, std::nullopt}}) {
        SCOPED_TRACE(c.stored ? c.stored : "no key");
        QFile::remove(parent.profilePath);
        {
            CKVRKeyFile profile;
            profile.Load(parent.profilePath, 1, 0);
            profile.Set(QStringLiteral("Other"), QStringLiteral("1"), CKVRKeyFile::kPlainMarker);
            if (c.stored)
                profile.Set(QStringLiteral("DoshasAnswer0"), QString::fromLatin1(c.stored),
                            CKVRKeyFile::kPlainMarker);
            ASSERT_TRUE(profile.Close(1, 0));
        }
        ASSERT_EQ(chart->CurrentQuestion(), 1);
        click(kPrevious); // back to the answered question 0
        EXPECT_EQ(pressedCircle(), c.pressed);
        click(kNext);
    }
}

TEST_F(CircleQuestChart, HoveredCirclesGrowAndPressedOnesAreFilled) {
    send(WM_MOUSEMOVE, centre(3));
    send(WM_LBUTTONDOWN, centre(5));
    advance();
    const QImage image = kvrtest::CanvasImage(*chart);
    kvrtest::SavePng(image, "CircleQuestChart_hover_pressed");
    const auto sample = [&](int circle, double dx, double dy) {
        const CKVRAnswerCircle& c = chart->Circle(circle);
        return RgbAt(image, static_cast<int>(std::lround(c.centreX + dx)),
                     static_cast<int>(std::lround(c.centreY + dy)));
    };
    // 34 pixels from the centre: inside a hovered circle's outline (30 + 3
    // ± 2.5), past a plain one's (30 ± 2.5), which shows the background there.
    const Rgb hovered = sample(3, 0, -34);
    const Rgb plain = sample(1, 0, -34);
    EXPECT_GT(hovered.r, 150) << hovered;
    EXPECT_LT(plain.r, 40) << plain;
    // Filled (255, 255, 100) inside, away from the label; outlined as any.
    EXPECT_TRUE(Near(sample(5, -18, -18), Rgb{255, 255, 100}, 4)) << sample(5, -18, -18);
    EXPECT_TRUE(Near(sample(1, -18, -18), Rgb{255, 255, 255}, 4)) << sample(1, -18, -18);
    EXPECT_GT(sample(5, 0, -33).r, 150) << sample(5, 0, -33);
}

} // namespace
