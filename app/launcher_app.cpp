#include "app/launcher_app.h"

#include "app/launcher_dlg.h"
#include "res/resources.h"
#include "web/flash_install.h"

bool CLauncherApp::InitInstance() {
    RegisterLauncherResources();
    // Control hosting needs no switch here: the host embeds its web view directly.
    InstallFlashControl();
    CLauncherDlg dlg(nullptr);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
