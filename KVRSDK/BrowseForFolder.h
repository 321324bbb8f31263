// The folder picker: a modal dialog that lets the user choose (or create) a
// folder.
#pragma once

#include <QString>

class CWnd;

// The chosen folder's path, empty when the user cancels.
QString BrowseForFolder(CWnd* owner, const QString& title);
