// The program's own resources: dialog templates 102 and 130, icon 128, cursor 144.
#pragma once

#include "platform/resources.h"

enum : unsigned {
    IDD_LAUNCHER_DIALOG = 102,
    IDR_MAINFRAME = 128,
    IDD_WEBPAGE_DIALOG = 130,
    IDC_LAUNCHER_CURSOR = 144,
};

// Registers the templates with the framework; call once before creating a dialog.
void RegisterLauncherResources();

HICON LoadIconResource(unsigned id);      // null for an unknown id
HCURSOR LoadCursorResource(unsigned id);  // null for an unknown id
