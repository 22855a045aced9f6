#include "platform/gtk/gbk_text.h"

#include <glib.h>

#include <cerrno>

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Without a GBK converter ASCII still reads right; everything else is marked unreadable.
std::string AsciiOnly(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x80)
            out += c;
        else
            out += kReplacement;
    }
    return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    gbk = gbk.substr(0, gbk.find('\0'));
    if (gbk.empty()) return {};

    GIConv cd = g_iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<GIConv>(-1)) return AsciiOnly(gbk);

    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    char* in = const_cast<char*>(gbk.data());
    gsize inLeft = gbk.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPos = buffer;
        gsize outLeft = sizeof buffer;
        gsize result = g_iconv(cd, &in, &inLeft, &outPos, &outLeft);
        out.append(buffer, static_cast<size_t>(outPos - buffer));
        if (result != static_cast<gsize>(-1)) continue;
        if (errno == E2BIG) continue;
        // An invalid byte (EILSEQ) is replaced and skipped; a sequence cut short by the end of
        // the text (EINVAL) ends it.
        out += kReplacement;
        if (errno != EILSEQ) break;
        ++in;
        --inLeft;
        g_iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    g_iconv_close(cd);
    return out;
}
