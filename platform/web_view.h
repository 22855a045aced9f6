// An embedded web view, made by the host inside a window's client area.
#pragma once

#include <string>

class WebView {
public:
    virtual ~WebView() = default;
    // Requests one page: a plain GET, no extra headers, no post data. The address is GBK text;
    // the host converts it for its engine.
    virtual void Navigate(const std::string& gbkAddress) = 0;
};
