// Writes the skin of the end-to-end test into a folder: a background, eight buttons with
// distinct states, an outline that cuts away the bottom-right corner, links to fake addresses.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/pictures.h"

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void Put32(std::string& s, int32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const char* names[] = {"Enter", "Exit", "Page", "Regist", "Pay", "Gm", "System", "Credit"};
    std::string ani = "[Bg]\nFrameAmount=2\nFrame0=pic/bg.tga\nFrame1=pic/bg.bmp\n\n";
    Write(dir / "pic/bg.tga", SolidTga24(512, 600, 0x204060));
    Write(dir / "pic/bg.bmp", SolidBmp24(288, 600, 0x306090));
    for (const char* name : names) {
        std::string base = std::string("pic/") + name;
        ani += std::string("[") + name + "]\nFrameAmount=3\nFrame0=" + base + "_n.tga\nFrame1=" +
               base + "_p.tga\nFrame2=" + base + "_h.tga\n";
        Write(dir / (base + "_n.tga"), SolidTga32(128, 50, 0x808080, 255));
        Write(dir / (base + "_p.tga"), SolidTga32(128, 50, 0xC03030, 255));
        Write(dir / (base + "_h.tga"), SolidTga32(128, 50, 0x30C030, 255));
    }
    Write(dir / "ani/play.ani", ani);

    // The outline: the whole window but a 100 x 100 corner at the bottom right.
    std::string rgn;
    Put32(rgn, 32 + 2 * 16);
    for (int32_t v : {32, 1, 2, 32, 0, 0, 800, 600, 0, 0, 800, 500, 0, 500, 700, 600}) Put32(rgn, v);
    Write(dir / "Ini/PlayMask.rgn", rgn);
    // The pane keeps clear of the buttons, which start 430 pixels into it.
    std::string paneRgn;
    Put32(paneRgn, 32 + 16);
    for (int32_t v : {32, 1, 1, 16, 0, 0, 400, 480, 0, 0, 400, 480}) Put32(paneRgn, v);
    Write(dir / "Ini/flashMask.rgn", paneRgn);

    const char* links[7] = {"http://example.invalid/page", "http://example.invalid/regist",
                            "http://example.invalid/pay",  "http://example.invalid/system",
                            "http://example.invalid/gm",   "",
                            "null"};
    std::string dat(7 * 256, '\0');
    for (int i = 0; i < 7; ++i) dat.replace(i * 256, std::string(links[i]).size(), links[i]);
    Write(dir / "ini/play.dat", dat);
    Write(dir / "ini/StrRes.ini", "10048=The sound could not be started.\n");
    Write(dir / "ini/Startgame.ini", "[Read]\r\nisFirstRun=1\r\n");
    return 0;
}
