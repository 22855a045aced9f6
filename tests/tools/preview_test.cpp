// skintool preview renders the real launcher window: the chosen button state shows, the
// outline cuts the picture, and the skin folder is left as it was.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"
#include "tools/commands.h"
#include "tools/outline_data.h"
#include "tools/png_io.h"

namespace {

constexpr uint32_t kBg = 0x203040, kNormal = 0x11AA11, kPressed = 0x22BB22, kHover = 0x33CC33;
constexpr int kPageX = 495, kPageY = 77;

uint32_t RgbAt(const skin::RgbaImage& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

TEST(Preview, ShowsTheRequestedStateInsideTheOutlineAndLeavesTheSkinAlone) {
    TempDir dir;
    // One background picture (drawn at x 0 and x 512), one button, an outline without the
    // window's top-left 100 x 100 corner.
    dir.Write("skin/ani/play.ani",
              "[Bg]\nFrameAmount=1\nFrame0=bg.bmp\n"
              "[Page]\nFrameAmount=3\nFrame0=n.tga\nFrame1=p.tga\nFrame2=h.tga\n"
              "[Broken ]\n");  // makes the launcher append to debug.log
    dir.Write("skin/bg.bmp", SolidBmp24(512, 600, kBg));
    dir.Write("skin/n.tga", SolidTga24(100, 40, kNormal));
    dir.Write("skin/p.tga", SolidTga24(100, 40, kPressed));
    dir.Write("skin/h.tga", SolidTga24(100, 40, kHover));
    dir.Write("skin/Ini/PlayMask.rgn",
              skin::EncodeOutlineFile({{100, 0, 800, 100}, {0, 100, 800, 600}}));
    dir.Write("skin/ini/play.dat", std::string(1792, '\0'));
    dir.Write("skin/ini/StrRes.ini", "10048=No sound\n");
    dir.Write("skin/ini/Startgame.ini", "[Read]\nisFirstRun=1\n");
    dir.Write("skin/debug.log", "old log\n");

    const struct {
        const char* state;
        uint32_t colour;
    } cases[] = {{"normal", kNormal}, {"hover", kHover}, {"pressed", kPressed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        std::ostringstream out, err;
        ASSERT_EQ(
            skin::RunSkintool(
                {"preview", "skin", "out.png", "--state", c.state, "--button", "Page"}, out, err),
            0)
            << err.str();
        std::string error;
        const std::optional<skin::RgbaImage> image = skin::ReadPng("out.png", &error);
        ASSERT_TRUE(image) << error;
        ASSERT_EQ(image->width, 800);
        ASSERT_EQ(image->height, 600);
        EXPECT_EQ(RgbAt(*image, kPageX + 50, kPageY + 20), c.colour);
        EXPECT_EQ(image->At(kPageX + 50, kPageY + 20)[3], 255);
        EXPECT_EQ(RgbAt(*image, 300, 500), kBg);
        EXPECT_EQ(RgbAt(*image, 700, 500), kBg);  // the one frame again at x 512
        EXPECT_EQ(image->At(50, 50)[3], 0);       // cut away by the outline
        EXPECT_EQ(image->At(150, 50)[3], 255);
    }
    // The launcher counted its launches, cleared the first-run flag and logged elsewhere; the
    // stand-in folder's removal took nothing of the skin with it.
    EXPECT_FALSE(dir.Exists("skin/ini/GameSetUp.ini"));
    EXPECT_EQ(dir.Read("skin/ini/Startgame.ini"), "[Read]\nisFirstRun=1\n");
    EXPECT_EQ(dir.Read("skin/debug.log"), "old log\n");
    EXPECT_EQ(dir.Read("skin/n.tga"), SolidTga24(100, 40, kNormal));
}

TEST(Preview, RefusesWhatItCannotShow) {
    TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(skin::RunSkintool({"preview", "absent", "out.png"}, out, err), 1);
    EXPECT_NE(err.str().find("absent: not a folder"), std::string::npos) << err.str();
    dir.Write("skin/ini/StrRes.ini", "10048=x\n");
    EXPECT_EQ(skin::RunSkintool({"preview", "skin", "out.png", "--button", "Nope"}, out, err), 2);
    EXPECT_EQ(skin::RunSkintool({"preview", "skin", "out.png", "--state", "dizzy"}, out, err), 2);
    EXPECT_FALSE(dir.Exists("out.png"));
}

}  // namespace
