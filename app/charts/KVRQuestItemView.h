// What the shared questionnaire handlers of the diagram charts need of one
// questionnaire row: its answer and the answer control it may carry. Rows at
// indexes 0, 4, 8 ... are group headings, whose answers are never read.
#pragma once

#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

class CWnd;

// Sent to the parent when every question of the block has an answer: the
// answers of rows 1-3 packed into wParam, those of rows 5-7 into lParam.
constexpr UINT KVR_MSG_QUEST_ANSWER = WM_USER + 15;

class KVRQuestItemView {
public:
    virtual ~KVRQuestItemView() = default;
    // 0 while the row is unanswered, else the chosen answer.
    virtual BYTE Answer() const = 0;
    // The row's answer control, or null (a heading, or not made yet).
    virtual CWnd* AnswerWindow() const = 0;
};
