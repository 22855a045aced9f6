// The web page pane: a borderless owned popup over the main window that shows one page. It
// requests its address once, while it is created, and never again; it handles none of the
// view's events and reports nothing back.
#pragma once

#include <memory>
#include <string>

#include "platform/geometry.h"
#include "platform/web_view.h"
#include "platform/wnd.h"
#include "res/resources.h"

// The embedded web view, as a child control of its parent window. Its view exists only after
// Create succeeded.
class CWebBrowser : public CWnd {
public:
    CWebBrowser() = default;
    ~CWebBrowser() override = default;

    // Creates the view at rect of parent's client area; false when the host can make none.
    virtual bool Create(const CRect& rect, CWnd* parent, unsigned id);
    // Requests address: a plain GET, no flags, no target frame, no post data, no headers.
    void Navigate(const std::string& address);

    bool HasView() const { return m_pView != nullptr; }
    unsigned GetDlgCtrlID() const { return m_nID; }

private:
    std::unique_ptr<WebView> m_pView;
    unsigned m_nID = 0;
};

class CWebPageDlg : public CDialog {
public:
    static constexpr unsigned IDD = IDD_WEBPAGE_DIALOG;
    static constexpr unsigned kBrowserId = 100;

    explicit CWebPageDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}
    ~CWebPageDlg() override = default;

    // Stores the address to open; read only while the pane is created. Null is empty.
    void SetURL(const char* url) { m_strURL = url ? url : ""; }

    int OnCreate() override;
    bool OnInitDialog() override;
    // Enter, Escape and close requests never end the pane; it lives as long as its owner.
    void OnOK() override {}
    void OnCancel() override {}
    bool OnSetCursor(CWnd* pWnd, unsigned nHitTest, unsigned message) override;

    std::string m_strURL;
    CWebBrowser m_wndBrowser;
};
