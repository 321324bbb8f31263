/*
 * Drives a chart through window messages as a user would, and reads back what it painted as ARGB32
 * images. NotifyRecorder keeps what the parent window is told, and UiScaleScope swaps the main
 * window for its lifetime.
 */
#include "tests/support/charts/ChartFixture.h"

#include <QCoreApplication>
#include <cstdlib>
#include <ostream>

namespace kvrtest {

BOOL NotifyRecorder::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // A notification without a header is still recorded, with code and id 0.
    notices.push_back({wParam, header ? header->code : 0u, header ? header->idFrom : 0u});
    *result = 0;
    return TRUE;
}

UiScaleScope::UiScaleScope(double scale) : m_previous(AfxGetMainWnd()) {
    // Adding 0.5 rounds to the nearest pixel: scale 1.1 gives 1126 x 845, where plain truncation
    // would make the height 844.
    const int width = static_cast<int>(1024 * scale + 0.5);
    const int height = static_cast<int>(768 * scale + 0.5);
    m_main.CreateEx(0, QString(), "Main", WS_POPUP, CRect(0, 0, width, height), nullptr, 0);
    AfxSetMainWnd(&m_main);
}

UiScaleScope::~UiScaleScope() {
    // The previous main window goes back first, so the application does not point to a destroyed
    // window.
    AfxSetMainWnd(m_previous);
    m_main.DestroyWindow();
}

QImage CanvasImage(const CKVRChart& chart) {
    Gdiplus::Bitmap* canvas = chart.GetCanvas();
    // A chart without a canvas yields a null image.
    return canvas ? canvas->qimage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

QImage WindowImage(CKVRChart& chart) {
    return chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

void SavePng(const QImage& image, const QString& name) {
    image.save(name + QStringLiteral(".png"));
}

Rgb RgbAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

void ClickModeToggle(CKVRChart& chart) {
    NMHDR click{nullptr, ID_KVRCHART_MODE_TOGGLE, NM_CLICK};
    // SendMessage returns only after the chart has handled the message, so the header may live on
    // the stack.
    chart.SendMessage(WM_NOTIFY, ID_KVRCHART_MODE_TOGGLE, reinterpret_cast<LPARAM>(&click));
}

void RightDrag(CKVRChart& chart, CPoint from, CSize by) {
    chart.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(from.x, from.y));
    const CPoint to = from + by;
    // The end point can be negative. The cast keeps the low 16 bits, so -5 travels as 65531 and
    // reads as -5 again when taken as a signed 16-bit value.
    chart.SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(static_cast<WORD>(to.x), static_cast<WORD>(to.y)));
    chart.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(to.x), static_cast<WORD>(to.y)));
}

void ProcessEvents() {
    // Handling one event can post others, so several passes are made.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace kvrtest
