// Device contexts over Qt painting. A CDC wraps the QPainter that draws a
// window (or a picture); HDC is that painter, so a drawing layer can build
// its graphics object straight from dc.m_hDC. CPaintDC is the one OnPaint
// makes: it draws the window's client area, clipped to the update region.
#pragma once

#include "platform/win/WinTypes.h"

#include <QImage>
#include <QPainter>
#include <memory>

class CWnd;
using HDC = QPainter*;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

class CDC {
public:
    CDC() = default;
    explicit CDC(QPainter* painter) : m_hDC(painter) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    QPainter* painter() const { return m_hDC; }

    HDC m_hDC = nullptr;
};

// Draws the client area of a window inside its OnPaint. Made elsewhere
// (a WM_PAINT sent by hand), it draws into a scratch picture of the
// window's size that is thrown away, as painting a validated window shows
// nothing.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

private:
    std::unique_ptr<QImage> m_scratch;
    std::unique_ptr<QPainter> m_scratchPainter;
};
