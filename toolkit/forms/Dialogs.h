#pragma once

#include <QString>

// The plain message dialog: no icon, one OK; returns when it is closed.
void ShowMessage(const QString &text);

// The error box of the application's error display: a stop icon, one OK.
void ShowErrorBox(const QString &text);
