// The message box: caption, text, buttons and icon, answering IDOK, IDYES,
// IDNO or IDCANCEL. Tests install a script that answers instead of a dialog
// and sees what would have been shown.
#pragma once

#include "platform/win/WinDefs.h"

#include <QString>
#include <functional>

class CWnd;

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONHAND = MB_ICONERROR;
constexpr UINT MB_ICONSTOP = MB_ICONERROR;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_TOPMOST = 0x00040000;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONMASK = 0x000000F0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

namespace platform {

struct MessageBoxRequest {
    CWnd* owner = nullptr;
    QString text;
    QString caption;
    UINT type = MB_OK;
};

using MessageBoxScript = std::function<int(const MessageBoxRequest&)>;

// Replaces the dialog by `script` (an empty function restores the dialog).
void setMessageBoxScript(MessageBoxScript script);

// The caption used when a message box is given none (the application title).
void setMessageBoxDefaultCaption(const QString& caption);

// Shows a modal message box (or asks the script) and returns the button.
int showMessageBox(const MessageBoxRequest& request);

} // namespace platform

int MessageBox(CWnd* owner, const QString& text, const QString& caption, UINT type = MB_OK);
int AfxMessageBox(const QString& text, UINT type = MB_OK);
