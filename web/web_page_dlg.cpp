/*
 * Builds the web page pane. CWebBrowser asks the host for a web view over part of a parent window
 * and forwards navigation to it; CWebPageDlg shapes its window from a region file when created,
 * covers its client area with the browser when initialised and opens the stored address, so SetURL
 * must precede creation.
 */
#include "web/web_page_dlg.h"

#include "gfx/region_file.h"
#include "platform/host.h"

bool CWebBrowser::Create(const CRect& rect, CWnd* parent, unsigned id) {
    // A second Create, or one without a live parent or host, fails and leaves any existing view in
    // place.
    if (m_pView || !parent || !parent->IsWindow() || !HasHost()) return false;
    m_pView = GetHost().CreateWebView(parent->GetSafeHwnd(), rect);
    if (!m_pView) return false;
    m_nID = id;
    return true;
}

void CWebBrowser::Navigate(const std::string& address) {
    if (m_pView) m_pView->Navigate(address);
}

int CWebPageDlg::OnCreate() {
    if (CDialog::OnCreate() == -1) return -1;
    ApplyRegionFile(this, "Ini/flashMask.rgn");
    return 0;
}

bool CWebPageDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The pane has no frame: its client area is the whole window, and the view covers it.
    const CRect rect = GetClientRect();
    // Failing to make the view fails dialog initialisation, and no navigation is requested.
    if (!m_wndBrowser.Create(rect, this, kBrowserId)) return false;
    if (!m_strURL.empty()) m_wndBrowser.Navigate(m_strURL);
    return true;
}

bool CWebPageDlg::OnSetCursor(CWnd*, unsigned, unsigned) {
    SetCursor(LoadCursorResource(IDC_LAUNCHER_CURSOR));
    return true;
}
