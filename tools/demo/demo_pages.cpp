/*
 * Builds the demo skin's local HTML pages as strings: a fixed-size news page for the web page
 * pane, short pages for the link buttons, and the relative link of each button slot. Every page
 * goes through Document, which puts the title, style and body into one HTML skeleton exactly as
 * given, so callers pass finished markup. DemoPages and PageLink must agree on file names, because
 * the links point at the files the pages are written to.
 */
#include "tools/demo/demo_pages.h"

namespace demo {
namespace {

// The shared style of the button pages: a centred translucent card on the same two gradient
// colours that DrawSky uses for the background.
constexpr char kStyle[] = R"(
  body { margin: 0; font-family: sans-serif; color: #dde4ff;
         background: linear-gradient(160deg, #1c2b52, #0a0f22); }
  main { max-width: 40em; margin: 3em auto; padding: 1.5em 2em; border-radius: 14px;
         background: rgba(255,255,255,0.06); border: 1px solid rgba(159,180,255,0.35); }
  h1 { color: #f2d27a; font-size: 1.6em; margin-top: 0; }
  code { background: rgba(0,0,0,0.35); padding: 0 0.3em; border-radius: 4px; }
)";

std::string Document(const std::string& title, const std::string& style, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           title + "</title>\n<style>" + style + "</style>\n</head>\n<body>\n" + body +
           "</body>\n</html>\n";
}

// Returns the page under its file name; the body repeats the title as a heading, adds the text,
// and notes that ini/play.dat normally holds a real address.
Page ButtonPage(const std::string& file, const std::string& title, const std::string& text) {
    return {file, Document(title, kStyle,
                           "<main>\n<h1>" + title + "</h1>\n<p>" + text +
                               "</p>\n<p>This page is part of the demo skin. An operator puts "
                               "the address of a real page in <code>ini/play.dat</code> "
                               "instead.</p>\n</main>\n")};
}

// The pane page is fixed at 420 x 500 with overflow hidden, the same size as kPaneShapeWidth and
// kPaneShapeHeight, so nothing scrolls inside the rounded pane; the footer is placed absolutely at
// the bottom.
constexpr char kPaneStyle[] = R"(
  html, body { margin: 0; width: 420px; height: 500px; overflow: hidden; }
  body { font-family: sans-serif; font-size: 14px; color: #dde4ff;
         background: linear-gradient(170deg, #22356a, #0b1230 70%); }
  header { padding: 18px 22px 10px; border-bottom: 1px solid rgba(159,180,255,0.3); }
  h1 { margin: 0; font-size: 22px; color: #f2d27a; letter-spacing: 1px; }
  header p { margin: 4px 0 0; color: #9fb4ff; font-size: 12px; }
  ul { list-style: none; margin: 0; padding: 8px 16px; }
  li { margin: 8px 0; padding: 10px 12px; border-radius: 10px;
       background: rgba(255,255,255,0.06); border-left: 4px solid #3a7bd5; }
  li b { display: block; color: #ffffff; margin-bottom: 2px; }
  li span { color: #b8c4e8; font-size: 12px; }
  li.hot { border-left-color: #e0772a; }
  li.new { border-left-color: #2fa84f; }
  footer { position: absolute; bottom: 0; left: 0; right: 0; padding: 10px 22px;
           font-size: 11px; color: #7080b0; background: rgba(0,0,0,0.25); }
)";

}  // namespace

std::vector<Page> DemoPages() {
    const std::string pane = Document("News", kPaneStyle, R"(<header>
<h1>NEWS</h1>
<p>The launcher's web page pane: link slot 5 of ini/play.dat</p>
</header>
<ul>
<li class="new"><b>Server maintenance finished</b><span>All realms are open again. Thank you for your patience.</span></li>
<li class="hot"><b>Double experience weekend</b><span>From Friday to Sunday every quest gives twice the experience.</span></li>
<li><b>Patch notes</b><span>Press Enter to start the patcher; it brings the game up to date.</span></li>
<li><b>New skin, new look</b><span>Everything you see here comes from plain files beside the launcher.</span></li>
<li><b>Need help?</b><span>The Gm button opens the game masters' page.</span></li>
</ul>
<footer>Demo skin &middot; this page is a local file</footer>
)");
    // pane.html comes first, then one page for each button that opens a page; these file names
    // must match what PageLink returns.
    return {
        {"pane.html", pane},
        ButtonPage("page.html", "Home page", "The Page button opens the game's home page."),
        ButtonPage("regist.html", "Registration",
                   "The Regist button opens the page where players create an account."),
        ButtonPage("pay.html", "Payment", "The Pay button opens the shop or payment page."),
        ButtonPage("system.html", "System requirements",
                   "The System button opens a page about the computer the game needs."),
        ButtonPage("gm.html", "Game masters",
                   "The Gm button opens the page where players reach the game masters."),
        ButtonPage("goodbye.html", "See you soon",
                   "The Exit button opens this page on the first two launches of a day, then "
                   "only closes the launcher."),
    };
}

// Slots 0 to 4 and 6 name a file written by DemoPages; slot 5 and every other value return an
// empty string, and GenerateDemoSkin fills the pane's slot with an absolute file URI instead.
std::string PageLink(int slot) {
    switch (slot) {
        case 0:
            return "pages/page.html";
        case 1:
            return "pages/regist.html";
        case 2:
            return "pages/pay.html";
        case 3:
            return "pages/system.html";
        case 4:
            return "pages/gm.html";
        case 6:
            return "pages/goodbye.html";
        default:
            return "";
    }
}

}  // namespace demo
