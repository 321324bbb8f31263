/*
 * Creates the panel's child windows, lays them out and switches between the open comment and its
 * caption button. OnSize gives the edit and the caption button the same plot rectangle, since only
 * one of them is meant to show at a time. Clicks on the toggles arrive in OnNotify, which calls
 * fold; text changes arrive in OnCommand and go on to the parent. The colours live in the panel
 * and the edit fetches them through CtlColor.
 */
#include "KVRSDK/ChartControls/KVRComments.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/Controls/DefaultGuiFont.h"

#include <mutex>

using Gdiplus::Color;

namespace {

// The three gradient stops the panel's toggles take from a base colour.
struct Stops {
    Color top, middle, bottom;
};

// The middle and bottom stops are the same colour, so only the top one stands out.
Stops stopsFrom(const Color& base) {
    const Color top = DarkenColor(33, LightenColor(225, base));
    const Color rest = DarkenColor(8, LightenColor(245, base));
    return {top, rest, rest};
}

} // namespace

// The comment's edit takes its colours from the panel.
class CKVRComments::CommentEdit : public CEdit {
public:
    // Just stores the pointer, as the panel is still being constructed at this point. The panel
    // owns the edit, so the pointer stays valid as long as the edit does.
    explicit CommentEdit(CKVRComments* panel) : m_panel(panel) {}

protected:
    BOOL CtlColor(COLORREF* textColour, COLORREF* backColour) override {
        *textColour = m_panel->m_textColor;
        *backColour = m_panel->m_backColor;
        return TRUE;
    }

private:
    CKVRComments* m_panel;
};

CKVRComments::CKVRComments() : m_edit(std::make_unique<CommentEdit>(this)) {}

// Defaulted here and not in the header because unique_ptr needs the complete CommentEdit type to
// delete it.
CKVRComments::~CKVRComments() = default;

CEdit& CKVRComments::Edit() {
    return *m_edit;
}

QString CKVRComments::GetText() const {
    return m_edit->GetWindowText();
}

void CKVRComments::SetText(const QString& text) {
    m_edit->SetWindowText(text);
}

int CKVRComments::OnCreate(LPCREATESTRUCT createStruct) {
    // The base class goes first; when it fails, no child window is made.
    if (CKVRChart::OnCreate(createStruct) == -1)
        return -1;
    m_font = DefaultGuiFont(20);
    CRect client;
    GetClientRect(&client);
    // A provisional rectangle: OnSize moves the edit to the plot area.
    client.DeflateRect(9, 9);
    m_edit->Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | ES_WANTRETURN, client,
                   this, EditId);
    m_edit->SetFont(m_font);
    createToggle(m_showToggle, ShowToggleId, m_caption, 2);
    createToggle(m_closeToggle, CloseToggleId, QStringLiteral("X"), 3);
    m_showToggle.ShowWindow(SW_HIDE);
    m_edit->ShowWindow(SW_SHOW);
    // The panel starts with the edit alone. The close button appears once fold(false) has run,
    // after a click on the caption button.
    m_closeToggle.ShowWindow(SW_HIDE);
    return 0;
}

// The window is created with an empty rectangle and gets its real place in OnSize.
void CKVRComments::createToggle(CKVRToggle& toggle, UINT id, const QString& text, int style) {
    toggle.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(), this,
                  id);
    toggle.SetFontSize(16, 0);
    toggle.SetText(text);
    const Stops stops = stopsFrom(Color(200, 120, 200));
    toggle.SetGradient(stops.top, stops.middle, stops.bottom, FALSE);
    toggle.SetStyle(style, TRUE);
}

void CKVRComments::OnDestroy() {
    CKVRChart::OnDestroy();
    m_showToggle.DestroyWindow();
    m_closeToggle.DestroyWindow();
    m_edit->DestroyWindow();
    if (m_auxToggle)
        m_auxToggle->DestroyWindow();
}

void CKVRComments::OnSize(UINT type, int cx, int cy) {
    // CreateTextAuxToggle takes the same lock, so the extra toggle cannot appear halfway through a
    // layout. The mutex is recursive, so the same thread may lock it again further down.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CKVRChart::OnSize(type, cx, cy);
    CRect client;
    GetClientRect(&client);
    const CRect plot(client.left + m_marginLeft, client.top + m_marginTop, client.right - m_marginRight,
                     client.bottom - m_marginBottom);
    // The handle checks here and below skip children whose windows do not exist.
    if (m_edit->GetSafeHwnd())
        m_edit->MoveWindow(plot);
    if (m_showToggle.GetSafeHwnd())
        m_showToggle.MoveWindow(plot);
    // With the extra toggle, the top row moves in by 7 pixels. In a client area 400 wide, the
    // close button then spans 377 to 393 and the extra toggle 277 to 363.
    if (m_auxToggle) {
        client.top += 7;
        client.right -= 7;
    }
    if (m_closeToggle.GetSafeHwnd())
        m_closeToggle.MoveWindow(CRect(client.right - 16, client.top, client.right, client.top + 16));
    if (m_auxToggle && m_auxToggle->GetSafeHwnd())
        m_auxToggle->MoveWindow(CRect(client.right - 116, client.top, client.right - 30, client.top + 16));
}

BOOL CKVRComments::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == EditId && HIWORD(wParam) == EN_CHANGE) {
        CommandToParent(EN_CHANGE);
        return TRUE;
    }
    return CKVRChart::OnCommand(wParam, lParam);
}

BOOL CKVRComments::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == NM_CLICK) {
        switch (header->idFrom) {
        case ShowToggleId:
            fold(false);
            return TRUE;
        case CloseToggleId:
            fold(true);
            return TRUE;
        case TextAuxToggleId:
            if (CWnd* parent = GetParent()) {
                // The parent sees the panel as the sender but the toggle's id. The header can live
                // on the stack because SendMessage returns only after the parent has handled it.
                NMHDR forwarded{GetSafeHwnd(), TextAuxToggleId, NM_CLICK};
                *result =
                    parent->SendMessage(WM_NOTIFY, TextAuxToggleId, reinterpret_cast<LPARAM>(&forwarded));
            }
            return TRUE;
        default:
            break;
        }
    }
    return CKVRChart::OnNotify(wParam, lParam, result);
}

// The hidden edit keeps its text, so folding loses nothing and GetText still works.
void CKVRComments::fold(bool folded) {
    m_showToggle.ShowWindow(folded ? SW_SHOW : SW_HIDE);
    m_edit->ShowWindow(folded ? SW_HIDE : SW_SHOW);
    m_closeToggle.ShowWindow(folded ? SW_HIDE : SW_SHOW);
}

BOOL CKVRComments::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE)
        return TRUE;
    return CKVRChart::PreTranslateMessage(msg);
}

// Call this after the window exists if the font height is to last, because OnCreate sets its own
// font of height 20. The colours hold either way.
void CKVRComments::SetAppearance(const Color& background, const Color& text, int fontHeight) {
    m_font = DefaultGuiFont(fontHeight);
    if (m_edit->GetSafeHwnd())
        m_edit->SetFont(m_font);
    m_backColor = background.ToCOLORREF();
    m_textColor = text.ToCOLORREF();
    m_edit->Invalidate();
}

void CKVRComments::Collapse(const QString& closeText) {
    m_folded = 1;
    m_showToggle.ShowWindow(SW_SHOW);
    m_edit->ShowWindow(SW_HIDE);
    m_closeToggle.ShowWindow(SW_HIDE);
    if (!closeText.isEmpty())
        m_closeToggle.SetText(closeText);
}

void CKVRComments::CreateTextAuxToggle(const QString& text, const QString& tooltip) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // A second call changes nothing; the first text and tooltip stay.
    if (m_auxToggle)
        return;
    m_auxToggle = std::make_unique<CKVRToggle>();
    // The toggle sits at the top left in this small rectangle until the next OnSize places it.
    m_auxToggle->Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 24, 24),
                        this, TextAuxToggleId);
    // Styles 3, 4 and 5 use fixed colours; the others derive a gradient from the accent colour.
    switch (m_frameStyle) {
    case 3:
        m_auxToggle->SetColor(Color(255, 253, 240), FALSE);
        break;
    case 4:
        m_auxToggle->SetColor(Color(240, 240, 240), FALSE);
        m_auxToggle->SetStyle(3, FALSE);
        break;
    case 5: {
        m_auxToggle->SetColor(Color(216, 232, 255), FALSE);
        const Color override(51, 181, 162);
        m_auxToggle->SetColorOverride(&override);
        m_auxToggle->SetStyle(3, FALSE);
        break;
    }
    default: {
        const Stops stops = stopsFrom(m_accentColor);
        m_auxToggle->SetGradient(stops.top, stops.middle, stops.bottom, FALSE);
        break;
    }
    }
    m_auxToggle->SetText(text, FALSE);
    if (!tooltip.isEmpty())
        m_tooltip.AddTool(m_auxToggle.get(), tooltip);
}
