// The application object: installs the Flash control when needed, then runs the main window
// modally; the program ends when that window closes.
#pragma once

#include "platform/app.h"

class CLauncherApp : public CWinApp {
public:
    bool InitInstance() override;
};
