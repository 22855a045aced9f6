// The demo skin's local web pages: the pane's page and one page for each link button.
#pragma once

#include <string>
#include <vector>

namespace demo {

struct Page {
    std::string file;  // under "pages/"
    std::string html;
};

// pane.html (sized for the pane's 420 x 500 outline) and the pages the buttons open.
std::vector<Page> DemoPages();

// The relative link of each button slot (0 to 4, 6), as "pages/<file>".
std::string PageLink(int slot);

}  // namespace demo
