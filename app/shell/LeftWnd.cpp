// The left pane's creation, destruction and message routing.
#include "app/shell/LeftWnd.h"

#include "app/ExaminationPositions.h"
#include "app/shell/CardMetrics.h"
#include "app/shell/LeftListAdapter.h"
#include "app/shell/Tamber.h"
#include "app/shell/TamberView.h"

#include "KVRSDK/Controls/DefaultGuiFont.h"
#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

#include "platform/win/Edit.h"
#include "platform/win/PaintDC.h"

namespace {
constexpr UINT kPictureOpen = 453;
constexpr UINT kPictureRemove = 454;
constexpr UINT kPictureCamera = 455;
constexpr UINT kPictureSnapshot = 456;
constexpr UINT kPictureSearch = 380;
constexpr UINT kPictureAdd = 424;
constexpr UINT kPictureAddChecked = 425;
constexpr UINT kPictureMale = 384;
constexpr UINT kPictureFemale = 385;
constexpr UINT kPictureSettings = 945;
constexpr UINT kPictureSettingsChecked = 1024;
constexpr UINT kCommandAbout = 264;
constexpr UINT kCommandAbout2 = 1400;
constexpr UINT kCommandNewPatient = 1710;
constexpr UINT kCommandDelete = 1685;
constexpr UINT kCommandSendReport = 949;
constexpr UINT kCommandPrintReport = 948;
constexpr UINT kCommandSavePng = 1620;
constexpr UINT kCommandTrainer = 1681;
const Gdiplus::Color kButtonText(53, 53, 53);
const Gdiplus::Color kButtonText2(0, 152, 254);

// The caller owns the image: the smart pointer takes over the raw pointer that LoadPngResource
// returns.
std::unique_ptr<Gdiplus::Image> LoadIcon(UINT id) {
    return std::unique_ptr<Gdiplus::Image>(LoadPngResource(id));
}
} // namespace

CLeftWnd::CLeftWnd() = default;

// The window has to go while the object is still a complete CLeftWnd. DestroyWindow leads to
// OnDestroy, which uses the store, the list and the child controls; by the time the base
// destructor runs, those members no longer exist.
CLeftWnd::~CLeftWnd() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CLeftWnd::CreatePane(CWnd* view) {
    // The rectangle is empty at first; the children get their places when a size message reaches
    // OnSize, which calls LayoutControls.
    return Create(QString(), QStringLiteral("LeftWnd"), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(),
                  view, kControlId);
}

int CLeftWnd::OnCreate(LPCREATESTRUCT createStruct) {
    BeginWaitCursor();
    // Returning -1 makes Windows abandon the window. The wait cursor is counted, so each way out
    // of this method has to end it once.
    if (CWnd::OnCreate(createStruct) == -1) {
        EndWaitCursor();
        return -1;
    }
    m_nHoverZone = kZoneNone;
    m_pCurrentItem = nullptr;
    m_pIconOpen = LoadIcon(kPictureOpen);
    m_pIconCamera = LoadIcon(kPictureCamera);
    m_pIconSnapshot = LoadIcon(kPictureSnapshot);
    m_pIconRemove = LoadIcon(kPictureRemove);
    // Both values start at the closed height, so the card begins at rest. ToggleCard and
    // OnEraseBkgnd take a difference between current and target to mean that the card is moving.
    m_cardHeight.Set(g_fCardHeightClosed, g_fCardHeightClosed);
    // The adapter only keeps a reference to m_list, so it can be made before the list has a
    // window. It must exist before FillPatientList, which puts its rows into the list through it.
    m_rows = std::make_unique<CLeftListAdapter>(m_list, [this] { FitListColumn(); });
    CreateList(CRect());
    CreateChildren();
    m_store.FillPatientList(m_rows.get());
    SortList();
    LoadHistoryList();
    RegisterWithRecordPage();
    m_pSearchBitmap.reset(LoadPngResource(kPictureSearch));
    AddToolTips();
    m_list.SetFocus();
    // Selecting the first row makes the control send a change notification, which arrives in
    // OnListNotify through OnNotify. It therefore comes last, when the rows, the history, the
    // buttons and the card fields are all in place.
    if (m_list.GetItemCount() > 0)
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EndWaitCursor();
    return 0;
}

void CLeftWnd::CreateList(const CRect& rect) {
    // Create, not CreateEx: the owner-drawn list asks for its row height there.
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                      LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER,
                  rect, this, kListId);
    m_list.SetExtendedStyle(LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP | LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT);
    m_list.SetPhotoSize(30.0f);
    m_list.SetCountFormat(g_languageTable.GetString(IDS_FORMAT_ECG_COUNT));
    FitListColumn();
}

// The adapter calls this too, as its FitColumn. A vertical scroll bar that appears while rows are
// added narrows the client area, so the width has to be taken again after inserting.
void CLeftWnd::FitListColumn() {
    if (!m_list.GetSafeHwnd())
        return;
    CRect client;
    m_list.GetClientRect(&client);
    m_list.SetColumnWidth(0, client.Width());
}

void CLeftWnd::CreateChildren() {
    CreateToggles();
    m_date.Create(WS_CHILD | WS_TABSTOP, CRect(), this, kDateId);
    m_date.setFont(DefaultGuiFont());
    CreateEdits();
}

void CLeftWnd::CreateToggles() {
    const QString toggle = QStringLiteral("KVRToggle");
    m_btnAdd.Create(QString(), toggle, WS_CHILD | WS_VISIBLE, CRect(), this, kAddId);
    // Disabled from the start, since the list has no row to delete yet; ShowHistoryList disables
    // it again when it ends up with an empty list.
    m_btnDelete.Create(QString(), toggle, WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(), this, kDeleteId);
    const Gdiplus::Color white(255, 255, 255);
    for (CKVRToggle* button : {&m_btnAdd, &m_btnDelete}) {
        button->SetTextColor(kButtonText, FALSE);
        button->SetTextColor2(kButtonText2, FALSE);
        button->SetColor(white, FALSE);
        button->SetStyle(1, FALSE);
    }
    m_btnAdd.SetText(g_languageTable.GetString(IDS_BTN_ADD), FALSE);
    m_btnAdd.SetImages(kPictureAdd, kPictureAddChecked, FALSE);
    m_btnDelete.SetText(g_languageTable.GetString(IDS_BTN_DEL), FALSE);
    m_btnGender.Create(QString(), toggle, WS_CHILD, CRect(), this, kGenderId);
    m_btnGender.SetImages(kPictureMale, kPictureFemale, FALSE);
    m_btnSettings.Create(QString(), toggle, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(), this, kSettingsId);
    m_btnSettings.SetImages(kPictureSettings, kPictureSettingsChecked, FALSE);
    m_btnSettings.SetStyle(0, FALSE);
}

void CLeftWnd::CreateEdits() {
    // The shared style leaves out WS_VISIBLE, so name and mail start hidden, as do the gender
    // button and the date: they belong to the opened card. The search edit lies outside the card
    // and adds the flag itself.
    const DWORD fieldStyle = WS_CHILD | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL;
    m_editName.CreateEx(0, QStringLiteral("Edit"), QString(), fieldStyle, CRect(), this, kNameId);
    m_editMail.CreateEx(0, QStringLiteral("Edit"), QString(), fieldStyle, CRect(), this, kMailId);
    m_editMail.SetCueBanner(g_languageTable.GetString(IDS_TT_EDMAIL));
    m_editSearch.CreateEx(0, QStringLiteral("Edit"), QString(), fieldStyle | WS_VISIBLE, CRect(), this,
                          kSearchId);
    m_editSearch.SetCueBanner(g_languageTable.GetString(IDS_TT_EDIT_SEARCH));
}

void CLeftWnd::AddToolTips() {
    // Tips are optional: if the control cannot be created the pane works without them, and
    // PreTranslateMessage checks IsCreated before relaying messages to it.
    if (!m_tooltip.Create(this, TTS_ALWAYSTIP))
        return;
    m_tooltip.AddTool(&m_btnAdd, g_languageTable.GetString(IDS_TT_BTN_ADD));
    m_tooltip.AddTool(&m_btnDelete, g_languageTable.GetString(IDS_TT_BTN_DEL));
    m_tooltip.AddTool(&m_editMail, g_languageTable.GetString(IDS_TT_EDMAIL));
    m_tooltip.AddTool(&m_editSearch, g_languageTable.GetString(IDS_TT_EDIT_SEARCH));
    m_tooltip.AddTool(&m_btnSettings, g_languageTable.GetString(IDS_TT_OPTIONS));
    m_tooltip.Activate(TRUE);
}

void CLeftWnd::RegisterWithRecordPage() {
    // The cast gives null when the parent is not a CTamberView, and the view may have no sheet; in
    // both cases nothing is registered.
    auto* view = dynamic_cast<CTamberView*>(GetParent());
    if (view && view->Sheet())
        view->Sheet()->RecordPage().m_pLeftPane = this;
}

BOOL CLeftWnd::IsRecording() const {
    auto* view = dynamic_cast<CTamberView*>(GetParent());
    // Without a view or a sheet the answer is FALSE. OnLButtonDown relies on this to refuse a
    // change of tab during a recording.
    return view && view->Sheet() && view->Sheet()->IsRecording();
}

BOOL CLeftWnd::HideUserList() const {
    return g_languageTable.GetHideUserList() != 0;
}

void CLeftWnd::OnDestroy() {
    CWnd::OnDestroy();
    for (CWnd* child : std::initializer_list<CWnd*>{&m_editName, &m_editMail, &m_btnGender, &m_editSearch,
                                                    &m_date, &m_btnSettings})
        if (child->GetSafeHwnd())
            child->DestroyWindow();
    // The items must be freed while the list window still exists. They are reached through the
    // adapter, whose GetItemCount answers 0 once the window is gone, so destroying m_list first
    // would leave them unfound. That is why the list is missing from the first group of children
    // and destroyed in the second.
    if (m_rows)
        m_store.FreeListItems(m_rows.get());
    m_store.LoadExaminations(&m_examinations, QString());
    // The positions pointed into the emptied list.
    SetExaminationsForPatient(m_examinations);
    SetCurrentItem(nullptr);
    SaveHistoryIndex();
    for (CWnd* child : std::initializer_list<CWnd*>{&m_list, &m_btnAdd, &m_btnDelete})
        if (child->GetSafeHwnd())
            child->DestroyWindow();
    // The images go with the window and do not wait for the object's end; GDI+ objects must not
    // outlive the shutdown of GDI+.
    m_pSearchBitmap.reset();
    m_pPhoto.reset();
    m_pIconOpen.reset();
    m_pIconCamera.reset();
    m_pIconSnapshot.reset();
    m_pIconRemove.reset();
}

void CLeftWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    LayoutControls();
}

void CLeftWnd::OnPaint() {
    CPaintDC dc(this);
    PaintPane(&dc);
}

// While the card moves, only a repaint is requested, and OnPaint draws the pane; at rest it is
// painted straight into the given context. TRUE tells Windows that the background is done, so it
// does not fill it first, which would flicker.
BOOL CLeftWnd::OnEraseBkgnd(CDC* dc) {
    if (m_cardHeight.GetCurrent() != m_cardHeight.GetTarget())
        InvalidateRect(nullptr, FALSE);
    else
        PaintPane(dc);
    return TRUE;
}

// --- notifications and commands ---

BOOL CLeftWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    const UINT id = static_cast<UINT>(header->idFrom);
    // The list's notifications go whole to OnListNotify, whose answer is final; OnControlNotify
    // sees only those of the other controls.
    if (id == kListId)
        return OnListNotify(header, result);
    return OnControlNotify(id, header->code, header, result);
}

BOOL CLeftWnd::OnControlNotify(UINT id, UINT code, NMHDR* header, LRESULT* result) {
    if (code == NM_KEYDOWN && (id == kNameId || id == kMailId || id == kSearchId)) {
        // The cast to NMKEY is valid only because the code was found to be NM_KEYDOWN. The search
        // edit has its own handler, as Tab and Enter clear it, while in the name and mail fields
        // they move on or close the card.
        const UINT key = reinterpret_cast<NMKEY*>(header)->nVKey;
        if (id == kSearchId)
            OnSearchKeyDown(key);
        else
            OnEditKeyDown(id, key);
        return TRUE;
    }
    if (code == NM_CLICK) {
        switch (id) {
        case kAddId:
            // The click is turned into a command, so that button and command share one handler.
            // With 1710 as wParam the low word is 1710 and the high word 0, which is not
            // EN_CHANGE, so OnCommand goes on to its second switch and calls OnNewPatient before
            // SendMessage returns.
            SendMessage(WM_COMMAND, kCommandNewPatient);
            return TRUE;
        case kDeleteId:
            SendMessage(WM_COMMAND, kCommandDelete);
            return TRUE;
        case kGenderId:
            OnGenderClick();
            return TRUE;
        case kSettingsId:
            OnSettingsMenu();
            return TRUE;
        default:
            break;
        }
    }
    if (id == kDateId && code == DTN_DATETIMECHANGE) {
        OnBirthDateChange();
        return TRUE;
    }
    if (id == kDateId && code == DTN_DROPDOWN) {
        g_clickSound.Play();
        *result = 0;
        return TRUE;
    }
    return FALSE;
}

BOOL CLeftWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // The high word holds the notification code, the low word the control or command id. Text
    // changes are sorted out first, so that an edit's id is never looked up among the commands.
    // Setting an edit's text from code raises EN_CHANGE as well, so these handlers also run for
    // changes the user did not type.
    if (HIWORD(wParam) == EN_CHANGE) {
        switch (id) {
        case kNameId:
            OnNameChange();
            return TRUE;
        case kMailId:
            OnMailChange();
            return TRUE;
        case kSearchId:
            OnSearchChange();
            return TRUE;
        default:
            return CWnd::OnCommand(wParam, lParam);
        }
    }
    switch (id) {
    case kCommandAbout:
    case kCommandAbout2:
        g_clickSound.Play();
        theApp.ShowSplash();
        return TRUE;
    case kCommandNewPatient:
        OnNewPatient();
        return TRUE;
    case kCommandDelete:
        OnDelete();
        return TRUE;
    case 413:
    case 767:
        OnImport();
        return TRUE;
    case 768:
        OnExportDatabase();
        return TRUE;
    case 576:
        OnExportPatient();
        return TRUE;
    case 769:
        OnExportCsv();
        return TRUE;
    case kCommandPrintReport:
        OnPrintReport();
        return TRUE;
    case kCommandSavePng:
        OnSavePng();
        return TRUE;
    case kCommandTrainer:
        OnVuruvaTrainer();
        return TRUE;
    case kCommandSendReport:
        OnSendReport();
        return TRUE;
    default:
        // The base class is asked only when OnProgramCommand returns FALSE; a command handled
        // there goes no further.
        return OnProgramCommand(id) || CWnd::OnCommand(wParam, lParam);
    }
}

int CLeftWnd::TrackExaminationMenu(CExaminationPosition*) {
    return 0;
}

void CLeftWnd::OnPrintReport() {}
