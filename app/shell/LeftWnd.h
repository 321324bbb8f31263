// CLeftWnd: the left pane of the view. From top to bottom: the patient card
// (photo and name; opened by a click, with an animated height, to the name,
// gender, birth-date and mail fields), the two view tabs, the settings
// button with the search edit, the patient or history list, and the add and
// delete buttons. It also answers what the pages ask of it (the examination
// list, the examination menu, the report print).
//
// The handlers that later work fills (list selection, history, photo,
// patient and program commands) are virtual seams that do nothing yet.
#pragma once

#include "app/ExaminationItem.h"
#include "app/LeftWndItem.h"
#include "app/PatientStore.h"
#include "app/pages/PageHost.h"

#include "KVRSDK/Charts/KVRAnimValue.h"
#include "KVRSDK/Controls/KVRDateTimeCtrl.h"
#include "KVRSDK/Controls/KVREdit.h"
#include "KVRSDK/Controls/KVRListCtrl.h"
#include "KVRSDK/Controls/KVRToggle.h"

#include "platform/gfx/Bitmap.h"
#include "platform/win/ToolTipCtrl.h"
#include "platform/win/Wnd.h"

#include <memory>
#include <mutex>
#include <utility>

class CLeftListAdapter;
class CTamberPage;

class CLeftWnd : public CWnd, public IPageHost {
public:
    static constexpr UINT kControlId = 420;
    static constexpr UINT kListId = 102;
    static constexpr UINT kNameId = 101;
    static constexpr UINT kDateId = 139;
    static constexpr UINT kSearchId = 378;
    static constexpr UINT kGenderId = 386;
    static constexpr UINT kAddId = 423;
    static constexpr UINT kDeleteId = 426;
    static constexpr UINT kMailId = 547;
    static constexpr UINT kSettingsId = 944;
    static constexpr UINT_PTR kAnimationTimer = 1;
    static constexpr UINT_PTR kHoverTimer = 2;

    // The part of the pane under the mouse.
    enum HoverZone { kZoneNone, kZoneOpen, kZoneCamera, kZoneRemove, kZonePhoto, kZoneCard, kZoneList };

    CLeftWnd();
    ~CLeftWnd() override;

    // Creates the pane as a child of the view with an empty rectangle.
    BOOL CreatePane(CWnd* view);

    // Frees and refills the patient list, keeping the selected patient.
    virtual void ReloadList();

    // What the pages ask of the pane. For now the menu chooses nothing and
    // the report print does nothing.
    CExaminationList& Examinations() override { return m_examinations; }
    int TrackExaminationMenu(CExaminationPosition* position) override;
    void OnPrintReport() override;

    // --- the card ---
    // Starts opening a closed card or closing an open one; reverses a
    // movement under way.
    void ToggleCard();
    // Opens (closes) the card unless it is open (closed) or opening (closing).
    void ExpandCard();
    void CollapseCard();
    // Places every rectangle and child for the present size and card height.
    void LayoutControls();
    static float Lerp(float a, float b, float t) { return (b - a) * t + a; }
    // Repaints the list at once (it follows the moving card).
    void RedrawListNow();
    // Paints the pane without its children through one off-screen bitmap.
    void PaintPane(CDC* dc);
    // The opacity of the name and mail frames (first) and of the birth-date
    // frame (second) at the card's opening fraction f: 0 until 0.8 (0.9),
    // rising to 1 when open.
    static std::pair<float, float> FieldFades(float f);

    // --- the list ---
    void CreateList(const CRect& rect);
    // Sets the only column's width to the list's client width.
    void FitListColumn();

    // --- seams of later work; each does nothing yet ---
    // Sorts the patient rows by name (CompareItems).
    virtual void SortList();
    // Fills the history list from the index with the last HistoryDaysLimit
    // days (365 when the setting is missing or below 1).
    virtual void LoadHistoryList();
    // Rewrites the index with the history list's records and frees them.
    virtual void SaveHistoryIndex();
    // Replaces the copy of the selected row's item (null: none).
    virtual void SetCurrentItem(const CLeftWndItem* item);
    // Rebuilds the list as the history view, records under day headings.
    virtual void ShowHistoryList();
    // Jumps to the first row starting with the search text; refuses a text
    // that matches none.
    virtual void OnSearchChange();
    // The list's notifications (selection, clicks, keys); FALSE: not handled.
    virtual BOOL OnListNotify(NMHDR* header, LRESULT* result);

    // --- selection and records ---
    CLeftWndItem* GetCurrentItem() const { return m_pCurrentItem; }
    // Refreshes the property sheet's active page.
    void RefreshActivePage();
    void SetRecorderState(int state) { m_nRecorderState = state; }
    // Registers a newly saved record in the index and at the head of the
    // history list; the new item, or null.
    CLeftWndItem* AddRecordItem(const QString& path, const COleDateTime& date, const QString& text,
                                const QString& extra);
    // Keeps one row selected: row 0 without a mark, the marked row otherwise.
    void EnsureSelection();
    // The patient order: rows without data, path or name first, then the
    // ordinal comparison of the names.
    static int CompareItems(LPARAM item1, LPARAM item2, LPARAM list);
    // The later date first; unused.
    static int CompareDates(LPARAM item1, LPARAM item2, LPARAM list);
    // Posts WM_CLOSE to the main window; unused.
    static void CloseMainWindow();
    // The history length in days for a HistoryDaysLimit text.
    static int HistoryDaysFor(const QString& setting);
    virtual void OnPhotoRemove() {}
    virtual void OnPhotoCamera() {}
    virtual void OnPhotoFromFile() {}
    virtual void OnPhotoClick() {}
    virtual void OnGenderClick() {}
    virtual void OnBirthDateChange() {}
    virtual void OnNameChange() {}
    virtual void OnMailChange() {}
    virtual void OnNewPatient() {}
    virtual void OnDelete() {}
    virtual void OnImport() {}
    virtual void OnExportDatabase() {}
    virtual void OnExportPatient() {}
    virtual void OnExportCsv() {}
    virtual void OnSavePng() {}
    virtual void OnVuruvaTrainer() {}
    virtual void OnSendReport() {}
    virtual void OnSettingsMenu() {}
    // The program commands of the settings menu; FALSE: not handled.
    virtual BOOL OnProgramCommand(UINT /*id*/) { return FALSE; }

    // TRUE while the pane shows its patient list, FALSE in the history view.
    BOOL m_bPatientMode = TRUE;
    // The two mode tabs above the list, client coordinates.
    CRect m_rcPatientsTab;
    CRect m_rcHistoryTab;
    // The records of the selected patient, newest first.
    CExaminationList m_examinations;
    // The history view's records, newest first.
    CHistoryList m_history;

    int m_nHoverZone = kZoneNone;
    // The selected row's own copy, kept by SetCurrentItem.
    CLeftWndItem* m_pCurrentItem = nullptr;
    int m_nRecorderState = 0;
    CKVRListCtrl m_list;
    CKVRToggle m_btnAdd;
    CKVRToggle m_btnDelete;
    CKVRToggle m_btnGender;
    CKVRToggle m_btnSettings;
    CKVREdit m_editSearch;
    CKVREdit m_editName;
    CKVREdit m_editMail;
    CKVRDateTimeCtrl m_date;
    CPatientStore m_store;
    BOOL m_bCameraOn = FALSE;
    BOOL m_bCardOpen = FALSE;
    CKVRAnimValue m_cardHeight;
    DWORD m_dwLastStep = 0;
    QString m_strSearch;
    // The photo of the chosen patient or the default avatar.
    std::unique_ptr<Gdiplus::Image> m_pPhoto;

    // Guards the card and hover rectangles, which the camera's frame
    // callback copies from its own thread.
    std::recursive_mutex m_lock;
    CRect m_rcCard;
    CRect m_rcPhoto;
    CRect m_rcPhotoOpen;
    CRect m_rcPhotoCamera;
    CRect m_rcPhotoRemove;
    CRect m_rcListArea;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The language table's switch that lets the open card fill the pane.
    virtual BOOL HideUserList() const;
    // TRUE while the recording page's record toggle is checked.
    virtual BOOL IsRecording() const;
    // The property sheet's active page; null without one.
    virtual CTamberPage* ActivePage() const;

private:
    void CreateChildren();
    void CreateToggles();
    void CreateEdits();
    void AddToolTips();
    void RegisterWithRecordPage();
    void LayoutPhoto(float f);
    void LayoutPhotoButtons();
    void LayoutCardFields(BOOL open);
    void LayoutListRows(int width, int height, float c);
    void StepAnimation();
    void EndHover();
    int ZoneAt(CPoint point) const;
    CPoint CursorInClient() const;
    void SwitchView(BOOL patientMode);
    void OnItemChanged(const NMLISTVIEW& change);
    void EnableRecordToggle();
    void LoadPatientRow(CLeftWndItem* item);
    void LoadHistoryRow(const CLeftWndItem& item);
    void OnListKeyDown(UINT key);
    void FocusNameEdit();
    void RecreateList(int rowHeight);
    void SelectRow(int row);
    // Loads the card (name, mail, gender, birth date, photo) from the
    // folder's profile; an invalid or short birth date shows today.
    void LoadCard(const QString& folder);
    void LoadPhoto(const QString& folder, const QString& value);
    void OnEditKeyDown(UINT id, UINT key);
    void OnSearchKeyDown(UINT key);
    BOOL OnControlNotify(UINT id, UINT code, NMHDR* header, LRESULT* result);
    CRect ChildRect(const CWnd& child) const;
    void PaintCard(Gdiplus::Graphics& g, float f);
    void PaintPhoto(Gdiplus::Graphics& g);
    void PaintCardFields(Gdiplus::Graphics& g, float f);
    void PaintTabs(Gdiplus::Graphics& g);
    void PaintSearchRow(Gdiplus::Graphics& g);

    std::unique_ptr<Gdiplus::Image> m_pIconOpen;
    std::unique_ptr<Gdiplus::Image> m_pIconCamera;
    std::unique_ptr<Gdiplus::Image> m_pIconSnapshot;
    std::unique_ptr<Gdiplus::Image> m_pIconRemove;
    std::unique_ptr<Gdiplus::Bitmap> m_pSearchBitmap;
    std::unique_ptr<CLeftListAdapter> m_rows;
    CToolTipCtrl m_tooltip;
};
