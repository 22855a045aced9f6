// The application object: the program's entry into the framework. A host's main() installs the
// host and calls RunApplication, which runs the one CWinApp's InitInstance.
#pragma once

class CWnd;

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Returning false ends the program without a message loop of the framework's own.
    virtual bool InitInstance() { return false; }
    virtual int ExitInstance() { return 0; }

    CWnd* m_pMainWnd = nullptr;
};

// The one application object, or null.
CWinApp* AfxGetApp();
// Runs the application object; returns the process exit status.
int RunApplication();
