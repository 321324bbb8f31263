// CKVRComments: a chart window that holds a free-text comment: a multi-line
// edit in the plot area, dark red on cream, with a caption button that
// unfolds it and an "X" button that folds it. A change of the text reaches
// the parent as WM_COMMAND/EN_CHANGE from the panel's own id, as if the
// panel were the edit; Escape typed into the comment is eaten.
#pragma once

#include "KVRSDK/Charts/KVRChart.h"
#include "KVRSDK/Controls/KVRToggle.h"
#include "platform/gfx/Color.h"
#include "platform/win/Edit.h"

#include <QFont>
#include <memory>

class CKVRComments : public CKVRChart {
public:
    static constexpr UINT EditId = 103;
    static constexpr UINT ShowToggleId = 957;
    static constexpr UINT CloseToggleId = 985;
    static constexpr UINT TextAuxToggleId = 65501;

    CKVRComments();
    ~CKVRComments() override;

    // Read when the window is created.
    void SetCaption(const QString& caption) { m_caption = caption; }
    QString GetText() const;
    void SetText(const QString& text);

    void SetAppearance(const Gdiplus::Color& background, const Gdiplus::Color& text, int fontHeight);
    // Folds the comment into its caption button; a non-empty text becomes
    // the text of the close button.
    void Collapse(const QString& closeText);
    void CreateTextAuxToggle(const QString& text, const QString& tooltip);

    BOOL PreTranslateMessage(MSG* msg) override;

    // The parts, for layout checks.
    CEdit& Edit();
    CKVRToggle& ShowToggle() { return m_showToggle; }
    CKVRToggle& CloseToggle() { return m_closeToggle; }
    CKVRToggle* TextAuxToggle() { return m_auxToggle.get(); }
    COLORREF BackgroundColor() const { return m_backColor; }
    COLORREF TextColor() const { return m_textColor; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    class CommentEdit;
    void createToggle(CKVRToggle& toggle, UINT id, const QString& text, int style);
    void fold(bool folded);

    QString m_caption;
    std::unique_ptr<CommentEdit> m_edit;
    CKVRToggle m_showToggle;
    CKVRToggle m_closeToggle;
    int m_folded = 0;
    QFont m_font;
    COLORREF m_backColor = RGB(252, 246, 228);
    COLORREF m_textColor = RGB(128, 0, 0);
    std::unique_ptr<CKVRToggle> m_auxToggle;
};
