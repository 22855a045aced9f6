// The launcher's text is GBK bytes; GTK, WebKit and GIO take UTF-8. This is the one crossing.
#pragma once

#include <string>
#include <string_view>

// UTF-8 for GBK text, up to its first zero byte. A byte sequence that is not GBK becomes
// U+FFFD and the conversion goes on after it, so any input yields valid UTF-8.
std::string GbkToUtf8(std::string_view gbk);
