/*
 * Runs an edit window on a LineField or a MultiField, chosen in OnCreate by ES_MULTILINE; at most
 * one of m_line and m_multi is set, and the other methods branch on which. Changes in the field
 * pass through textChangedByField, which copies the text to the window and announces EN_CHANGE.
 * Text and cue banner set before creation wait in the object until OnCreate applies them. Colours
 * are asked for again at each paint, through CtlColor.
 */
#include "platform/win/Edit.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

// The text fields ask their edit for its colours before they paint.
class EditFieldPainter {
public:
    static void beforePaint(CEdit* edit) { edit->applyColours(); }
};

namespace {

class LineField : public QLineEdit {
public:
    explicit LineField(CEdit* owner) : m_owner(owner) {}

    // The cue banner: shown while the field is empty and has no focus.
    void setCue(const QString& cue) {
        m_cue = cue;
        setPlaceholderText(hasFocus() ? QString() : m_cue);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        EditFieldPainter::beforePaint(m_owner);
        QLineEdit::paintEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        // Qt would go on showing the placeholder in an empty field with the focus, so it is taken
        // away here and restored from m_cue when the focus leaves.
        setPlaceholderText(QString());
        QLineEdit::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        setPlaceholderText(m_cue);
        QLineEdit::focusOutEvent(event);
    }

private:
    CEdit* m_owner;
    QString m_cue;
};

class MultiField : public QPlainTextEdit {
public:
    explicit MultiField(CEdit* owner) : m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        // The viewport filled its background before this paint; colours
        // that changed since are filled in here.
        EditFieldPainter::beforePaint(m_owner);
        {
            // The inner block ends this painter before the base class opens its own on the same
            // viewport.
            QPainter painter(viewport());
            painter.fillRect(event->rect(), palette().base());
        }
        QPlainTextEdit::paintEvent(event);
    }

private:
    CEdit* m_owner;
};

QColor qColorOf(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

CEdit::CEdit() = default;

CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(QString(), QString(), style, rect, parent, id);
}

int CEdit::OnCreate(LPCREATESTRUCT createStruct) {
    const auto style = static_cast<DWORD>(createStruct->style);
    m_multiLine = style & ES_MULTILINE;
    m_line = nullptr; // a window created again gets a new field
    m_multi = nullptr;
    // textChangedByField keeps the window text current, so a window created again starts with the
    // text it had.
    const QString initial = CWnd::GetWindowText();
    if (m_multiLine) {
        m_multi = new MultiField(this);
        m_multi->setPlainText(initial);
        m_multi->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
        m_multi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_multi->setReadOnly(style & ES_READONLY);
        m_multi->setFrameShape(QFrame::NoFrame);
        // Tab moves on to the next control instead of entering a tab character.
        m_multi->setTabChangesFocus(true);
        // Connected after the initial text is set, so creation sends no EN_CHANGE; the single-line
        // branch keeps the same order.
        QObject::connect(m_multi, &QPlainTextEdit::textChanged, [this] { textChangedByField(); });
        SetHostedWidget(m_multi);
        // Mouse and wheel events arrive at the viewport, which the window
        // watches as a part of the field. An event the viewport ignores
        // does not travel on to the parents.
        m_multi->viewport()->setAttribute(Qt::WA_NoMousePropagation);
        m_multi->setAttribute(Qt::WA_NoMousePropagation);
    } else {
        auto* line = new LineField(this);
        line->setCue(m_cueBanner);
        m_line = line;
        m_line->setText(initial);
        m_line->setFrame(false);
        m_line->setReadOnly(style & ES_READONLY);
        // This hides the characters on screen only; GetWindowText still returns the real text.
        if (style & ES_PASSWORD)
            m_line->setEchoMode(QLineEdit::Password);
        if (style & ES_CENTER)
            m_line->setAlignment(Qt::AlignCenter);
        else if (style & ES_RIGHT)
            m_line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QObject::connect(m_line, &QLineEdit::textChanged, [this] { textChangedByField(); });
        SetHostedWidget(m_line);
    }
    // Moves are reported without a pressed button too.
    TextWidget()->setMouseTracking(true);
    setFocusProxy(TextWidget());
    return CWnd::OnCreate(createStruct);
}

// The field in use, or null before creation and after Qt has deleted it; callers use that as their
// test for a live field.
QWidget* CEdit::TextWidget() const {
    if (m_multi)
        return m_multi.data();
    return m_line.data();
}

void CEdit::textChangedByField() {
    const QString text = m_multi ? m_multi->toPlainText() : m_line->text();
    CWnd::SetWindowText(text);
    // As on Windows, a multi-line edit does not announce text set by SetWindowText, while a
    // single-line one does. Typing and ReplaceSel are announced in both.
    if (m_settingText && m_multiLine)
        return;
    CommandToParent(EN_CHANGE);
}

void CEdit::SetWindowText(const QString& text) {
    if (!TextWidget()) {
        CWnd::SetWindowText(text);
        return;
    }
    // Qt emits textChanged inside the setter, so the flag covers exactly the change made here.
    m_settingText = true;
    if (m_multi)
        m_multi->setPlainText(text);
    else
        m_line->setText(text);
    m_settingText = false;
    CWnd::SetWindowText(text);
}

QString CEdit::GetWindowText() const {
    if (m_multi)
        return m_multi->toPlainText();
    if (m_line)
        return m_line->text();
    return CWnd::GetWindowText();
}

void CEdit::SetSel(int start, int end, BOOL) {
    const int length = GetWindowTextLength();
    // Negative positions mean the end of the text and larger ones are cut to it. With 5
    // characters, (0, -1) selects from 0 to 5, and (-1, -1) puts the caret at 5 with nothing
    // selected.
    const int from = start < 0 ? length : std::min(start, length);
    const int to = end < 0 ? length : std::min(end, length);
    if (m_line) {
        // The length is negative when `end` lies before `start`: (4, 1) selects three characters
        // backwards and leaves the caret at 1.
        m_line->setSelection(from, to - from);
    } else if (m_multi) {
        QTextCursor cursor = m_multi->textCursor();
        cursor.setPosition(from);
        // KeepAnchor leaves the other end at `from`; without it the caret would just move.
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        m_multi->setTextCursor(cursor);
    }
}

void CEdit::GetSel(int& start, int& end) const {
    start = end = 0;
    if (m_line) {
        // QLineEdit answers -1 when nothing is selected, and the caret then serves as both ends: a
        // caret at 3 gives (3, 3), two characters selected from 1 give (1, 3).
        const int selStart = m_line->selectionStart();
        start = selStart < 0 ? m_line->cursorPosition() : selStart;
        end = selStart < 0 ? start : selStart + static_cast<int>(m_line->selectedText().size());
    } else if (m_multi) {
        start = m_multi->textCursor().selectionStart();
        end = m_multi->textCursor().selectionEnd();
    }
}

// Replaces the selection or, without one, inserts at the caret.
void CEdit::ReplaceSel(const QString& text, BOOL) {
    if (m_line)
        m_line->insert(text);
    else if (m_multi)
        m_multi->insertPlainText(text);
}

void CEdit::SetLimitText(UINT maximum) {
    // 0 stands for the largest limit, 32767. The minimum is taken unsigned, before the cast, so a
    // huge value cannot turn negative. A multi-line field is left without a limit.
    if (m_line)
        m_line->setMaxLength(maximum == 0 ? 32767 : static_cast<int>(std::min<UINT>(maximum, 32767)));
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    if (m_line)
        m_line->setReadOnly(readOnly);
    else if (m_multi)
        m_multi->setReadOnly(readOnly);
    return TextWidget() ? TRUE : FALSE;
}

int CEdit::GetLineCount() const {
    // Counts text blocks; an empty document has one, matching the 1 answered for a single line.
    return m_multi ? m_multi->document()->blockCount() : 1;
}

int CEdit::GetFirstVisibleLine() const {
    // QPlainTextEdit scrolls by lines and not by pixels, so the scroll bar's value is the index of
    // the top line, from 0.
    return m_multi ? m_multi->verticalScrollBar()->value() : 0;
}

void CEdit::SetFont(const QFont& font, BOOL redraw) {
    // The window keeps the font as well, and GetFont falls back on it while there is no field.
    setFont(font);
    if (TextWidget())
        TextWidget()->setFont(font);
    if (redraw)
        Invalidate();
}

QFont CEdit::GetFont() const {
    return TextWidget() ? TextWidget()->font() : font();
}

// A derived class fills in text and background colour and returns TRUE; FALSE leaves the field's
// palette alone.
BOOL CEdit::CtlColor(COLORREF*, COLORREF*) {
    return FALSE;
}

void CEdit::applyColours() {
    // Black on white stands for whichever colour an override leaves unset.
    COLORREF text = RGB(0, 0, 0);
    COLORREF back = RGB(255, 255, 255);
    QWidget* field = TextWidget();
    if (!field || !CtlColor(&text, &back))
        return;
    QPalette palette = field->palette();
    // This runs within every paint, and setPalette asks for another one; without this exit the
    // field would repaint endlessly.
    if (palette.color(QPalette::Text) == qColorOf(text) && palette.color(QPalette::Base) == qColorOf(back))
        return;
    palette.setColor(QPalette::Text, qColorOf(text));
    palette.setColor(QPalette::Base, qColorOf(back));
    palette.setColor(QPalette::Window, qColorOf(back));
    field->setPalette(palette);
}

void CEdit::SetCueBanner(const QString& text) {
    // Kept for a field created later. A multi-line edit stores the banner but does not show it.
    m_cueBanner = text;
    if (m_line)
        static_cast<LineField*>(m_line.data())->setCue(text);
}
