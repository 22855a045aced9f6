// Renders the launcher window as a skin makes it look, without a display: the real main window
// on the display-less host, one second after it opened, with one button hovered or pressed if
// asked, and the window's outline applied (outside it the picture is transparent).
//
// The launcher writes "ini/GameSetUp.ini" when it starts, clears the first-run flag of
// "ini/Startgame.ini" when it closes and may append to "debug.log"; the preview therefore runs
// in a temporary stand-in folder (copies of the "ini" folder, links to everything else, no
// "debug.log") and removes it afterwards. The skin folder is left unchanged.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/png_io.h"

namespace skin {

enum class PreviewState { Normal, Hover, Pressed };

struct PreviewOptions {
    PreviewState state = PreviewState::Normal;
    std::string button = "Enter";  // the button hovered or pressed
    bool markPane = false;         // tint the web page pane's area (no page is rendered)
};

struct PreviewResult {
    RgbaImage image;
    // Message boxes the launcher showed while opening (each as its text).
    std::vector<std::string> messageBoxes;
};

// False with a reason when the folder cannot be copied or the window cannot be created.
bool RenderPreview(const std::filesystem::path& dir, const PreviewOptions& options,
                   PreviewResult* result, std::string* error);

}  // namespace skin
