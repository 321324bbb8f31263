// The two settings dialogs of the online services: the cloud key and branch
// (dialog 1713) and the e-mail values (dialog 1618). Still to come: both
// answer 0 without showing anything.
#pragma once

#include "platform/win/WinDefs.h"

#include <QString>

class CWnd;

class CSetCloudDlg {
public:
    explicit CSetCloudDlg(CWnd* parent = nullptr) : m_parent(parent) {}
    // 1 after OK, 2 after Cancel; 0 while the dialog does not exist.
    INT_PTR DoModal() { return 0; }
    // The key last shown in the key field.
    QString m_key;

private:
    [[maybe_unused]] CWnd* m_parent;
};

class CSetEmailDlg {
public:
    explicit CSetEmailDlg(CWnd* parent = nullptr) : m_parent(parent) {}
    INT_PTR DoModal() { return 0; }

private:
    [[maybe_unused]] CWnd* m_parent;
};
