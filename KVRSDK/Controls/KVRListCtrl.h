// CKVRListCtrl: the owner-drawn list of the left pane. In patient mode it
// shows 40-pixel rows with a framed photo, the name, the record count and
// the branch; in history mode 20-pixel record rows grouped under grey day
// separators. It refuses selection changes while disabled, steps over
// separators with the keyboard and reports unhandled keys (NM_KEYDOWN) and
// right clicks on unselected rows (NM_ITEMRBUTTONDOWN) to its parent. Row
// data are KVRListItem pointers owned by the caller.
#pragma once

#include "KVRSDK/Controls/KVRListItem.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Graphics.h"
#include "platform/win/ListCtrl.h"

constexpr UINT NM_ITEMRBUTTONDOWN = 1033;

// NM_ITEMRBUTTONDOWN: the header and the row under the pointer.
struct NMITEMRBUTTONDOWN {
    NMHDR hdr;
    int iItem;
};

class CKVRListCtrl : public CListCtrl {
public:
    CKVRListCtrl();

    // Read when the window is created: set before creating it.
    void SetItemHeight(int height) { m_itemHeight = height; }
    void SetPhotoSize(float size) { m_photoSize = size; }
    // A format with one unsigned placeholder for a patient's record count.
    void SetCountFormat(const QString& format) { m_countFormat = format; }
    // Takes effect at the next creation of the window.
    void SetBackColor(const Gdiplus::Color& colour) { m_backColor = colour; }

    BOOL EnableWindow(BOOL enable = TRUE);
    int GetSelectedItem() const { return GetSelectionMark(); }
    void SelectItem(int index);
    BOOL IsSeparator(int index) const;

    // The row painters, public so that a report or test can paint a row
    // into any graphics.
    void DrawPatientItem(Gdiplus::Graphics* g, const KVRListItem& item, const CRect& rect,
                         bool selected) const;
    void DrawRecordItem(Gdiplus::Graphics* g, const KVRListItem& item, const CRect& rect,
                        bool selected) const;
    void DrawSeparatorItem(Gdiplus::Graphics* g, const KVRListItem& item, const CRect& rect) const;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;

private:
    LRESULT onItemChanging(const NMLISTVIEW& change);
    LRESULT onListKeyDown(const NMLVKEYDOWN& key);
    int keyTarget(UINT key);
    int firstRowFrom(int from) const;
    int lastRowFrom(int from) const;
    const KVRListItem* itemAt(int index) const;

    QString m_countFormat = QStringLiteral("%u ecg");
    Gdiplus::Color m_backColor{255, 255, 255};
    float m_photoSize = 30.0f;
    int m_itemHeight = 40;
    BOOL m_enabled = TRUE;
};
