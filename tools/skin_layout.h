// Where the launcher puts things in its 800 x 600 window, as a skin has to know it: the two
// background pictures, the eight buttons with their hit boxes, the web page pane.
#pragma once

#include <array>
#include <string_view>

namespace skin {

inline constexpr int kWindowWidth = 800;
inline constexpr int kWindowHeight = 600;
inline constexpr int kBackgroundSplitX = 512;  // "Bg" frame 0 at x 0, frame 1 at x 512

// A button's hit box: 128 x 50 from its corner, every edge outside.
inline constexpr int kButtonBoxWidth = 128;
inline constexpr int kButtonBoxHeight = 50;

struct ButtonPlace {
    std::string_view name;  // also its entry in the animation list
    int x;
    int y;
    int linkSlot;  // -1: the button opens no link of its own
};

// In the order the launcher hit-tests them (a higher one wins where boxes overlap).
inline constexpr std::array<ButtonPlace, 8> kButtons = {{
    {"Enter", 478, 32, -1},
    {"Exit", 470, 365, 6},
    {"Page", 495, 77, 0},
    {"Regist", 495, 132, 1},
    {"Pay", 504, 178, 2},
    {"Gm", 480, 315, 4},
    {"System", 503, 221, 3},
    {"Credit", 500, 268, -1},
}};

// The web page pane: its corner in window coordinates and its size.
inline constexpr int kPaneX = 40;
inline constexpr int kPaneY = 37;
inline constexpr int kPaneWidth = 572;
inline constexpr int kPaneHeight = 506;
inline constexpr int kPaneLinkSlot = 5;

// The files a skin folder holds, as the launcher names them.
inline constexpr char kAniFile[] = "ani/play.ani";
inline constexpr char kWindowOutlineFile[] = "Ini/PlayMask.rgn";
inline constexpr char kPaneOutlineFile[] = "Ini/flashMask.rgn";
inline constexpr char kLinkFile[] = "ini/play.dat";
inline constexpr char kStringFile[] = "ini/StrRes.ini";
inline constexpr char kSetupFile[] = "ini/GameSetUp.ini";
inline constexpr char kFirstRunFile[] = "ini/Startgame.ini";
inline constexpr std::array<const char*, 3> kSoundFiles = {
    "Sound/StartUp/StartUp_MouseIn.wav",
    "Sound/StartUp/StartUp_Click.wav",
    "Sound/StartUp/StartUp_Login.wav",
};
inline constexpr unsigned kSoundErrorStringId = 10048;

}  // namespace skin
