// The program's entry on the Linux desktop: the host is set up, then the application runs.
// The command line is not read.
#include <cstdio>

#include "platform/app.h"
#include "platform/gtk/gtk_host.h"

int main() {
    if (!InitGtkHost()) {
        std::fputs("launcher: cannot open the display\n", stderr);
        return 1;
    }
    int status = 0;
    {
        GtkHost host;
        SetHost(&host);
        status = RunApplication();
        SetHost(nullptr);
    }
    return status;
}
