// CKVRQuestItem: one row of a questionnaire block, a group heading or a
// question with its answer selector, and where the row is drawn.
#pragma once

#include "app/charts/KVRQuestItemView.h"

#include "KVRSDK/ChartControls/Selector.h"
#include "platform/gfx/Gdiplus.h"

#include <QString>
#include <memory>

class CKVRQuestItem : public KVRQuestItemView {
public:
    ~CKVRQuestItem() override;

    BYTE Answer() const override { return answer; }
    CWnd* AnswerWindow() const override { return selector.get(); }

    QString text;
    // 0 = not answered; 1..6 = the selector cell chosen.
    BYTE answer = 0;
    // Null for a group heading.
    std::unique_ptr<CSelectorBase> selector;
    Gdiplus::RectF textRect;
    Gdiplus::RectF selectorRect;
};
