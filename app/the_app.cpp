// The one application object; the host's main() runs it.
#include "app/launcher_app.h"

CLauncherApp theApp;
