/*
 * Implements skintool preview. It parses the options and two file names, then checks the chosen
 * button against kButtons. RenderPreview draws the launcher window for the skin folder. Message
 * boxes the launcher showed are reported on err, and the image is written with WritePng. Options
 * may come before, between or after the file names.
 */
#include <ostream>

#include "tools/commands.h"
#include "tools/skin_layout.h"
#include "tools/skin_preview.h"

namespace skin {
namespace {

constexpr char kUsage[] =
    "usage: skintool preview DIR OUT.png [--state normal|hover|pressed] [--button NAME] "
    "[--pane]\n";

constexpr char kHelp[] =
    "\n"
    "Renders the launcher window for the skin folder DIR as it looks one second after it\n"
    "opened, with no display, and writes it to OUT.png: 800 x 600, transparent outside the\n"
    "window's outline (Ini/PlayMask.rgn). The real launcher window runs on a display-less\n"
    "host; sounds are not played and no web page is rendered.\n"
    "  --state   normal (default), hover or pressed: how the button NAME is shown\n"
    "  --button  Enter (default), Exit, Page, Regist, Pay, System, Credit or Gm\n"
    "  --pane    tint the area the web page pane covers (its outline, Ini/flashMask.rgn)\n"
    "\n"
    "The launcher writes ini/GameSetUp.ini when it starts, clears the first-run flag of\n"
    "ini/Startgame.ini when it closes and may append to debug.log. So the preview runs in a\n"
    "temporary folder holding copies of DIR's ini folder and links to the rest of DIR (no\n"
    "debug.log), and removes it afterwards: DIR is left unchanged.\n"
    "\n"
    "Exit status: 0 done, 1 DIR could not be copied or OUT.png written, 2 wrong usage.\n";

}  // namespace

int RunPreviewCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << kUsage << kHelp;
        return kExitOk;
    }
    PreviewOptions options;
    std::vector<std::string> files;
    // The first argument without "--" is DIR and the second is OUT.png; options may sit anywhere
    // among them.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--state" || a == "--button") {
            // A value option given as the last argument has nothing to take.
            if (i + 1 == args.size())
                return UsageError(err, "preview", a + " needs a value", kUsage);
            // The ++i uses up the value, so it is not taken as a file name even when it starts
            // with "--".
            const std::string& value = args[++i];
            if (a == "--button") {
                // The button name is checked only after the loop, against kButtons; a later
                // --button replaces an earlier one.
                options.button = value;
            } else if (value == "normal") {
                options.state = PreviewState::Normal;
            } else if (value == "hover") {
                options.state = PreviewState::Hover;
            } else if (value == "pressed") {
                options.state = PreviewState::Pressed;
            } else {
                return UsageError(err, "preview", "unknown state \"" + value + "\"", kUsage);
            }
        } else if (a == "--pane") {
            options.markPane = true;
        } else if (a.rfind("--", 0) == 0) {
            return UsageError(err, "preview", "unknown option " + a, kUsage);
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return UsageError(err, "preview", "expected DIR and OUT.png", kUsage);
    bool known = false;
    for (const ButtonPlace& b : kButtons) known = known || options.button == b.name;
    if (!known)
        return UsageError(err, "preview", "unknown button \"" + options.button + "\"", kUsage);

    PreviewResult result;
    std::string error;
    if (!RenderPreview(files[0], options, &result, &error)) {
        err << "skintool preview: " << error << "\n";
        return kExitFailed;
    }
    // Message boxes do not fail the command; they are only reported.
    for (const std::string& box : result.messageBoxes)
        err << "skintool preview: the launcher showed a message box: " << box << "\n";
    if (!WritePng(files[1], result.image, &error)) {
        err << "skintool preview: " << error << "\n";
        return kExitFailed;
    }
    out << files[1] << ": " << result.image.width << " x " << result.image.height << "\n";
    return kExitOk;
}

}  // namespace skin
