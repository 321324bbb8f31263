/*
 * Picks the painter for a paint handler. During a window's own painting it borrows the active
 * painter and update rectangle; otherwise it paints into a private image.
 */
#include "platform/win/PaintDC.h"

#include "platform/win/Wnd.h"

CPaintDC::CPaintDC(CWnd* window) {
    if (window && window->m_activePainter) {
        m_hDC = window->m_activePainter;
        m_ps.rcPaint = CRect(window->m_activeUpdateRect);
    } else {
        CRect client;
        if (window)
            window->GetClientRect(&client);
        // At least one pixel each way, since a QImage of zero size is null and cannot be painted
        // on.
        m_scratch = std::make_unique<QImage>(std::max(1, client.Width()), std::max(1, client.Height()),
                                             QImage::Format_ARGB32_Premultiplied);
        m_scratch->fill(Qt::transparent);
        m_scratchPainter = std::make_unique<QPainter>(m_scratch.get());
        m_hDC = m_scratchPainter.get();
        m_ps.rcPaint = client;
        if (window)
            window->ValidateRect(nullptr);
    }
    m_ps.hdc = m_hDC;
    m_ps.fErase = FALSE;
}

CPaintDC::~CPaintDC() {
    // The painter must end before the image it draws on is destroyed.
    m_scratchPainter.reset();
    m_scratch.reset();
}
