// WebKitGTK, loaded when the first web view is made rather than when the program starts: the
// library is large, and mapping and relocating it would delay the launcher's first frame.
#pragma once

#include <webkit2/webkit2.h>

struct WebKitLibrary {
    decltype(&webkit_web_context_new_ephemeral) newEphemeralContext;
    decltype(&webkit_web_view_new_with_context) newViewWithContext;
    decltype(&webkit_web_view_get_settings) viewSettings;
    decltype(&webkit_settings_set_hardware_acceleration_policy) setAccelerationPolicy;
    decltype(&webkit_web_view_load_uri) loadUri;
};

// The library's functions, or null when it cannot be loaded. Loaded once; never unloaded.
const WebKitLibrary* LoadWebKitLibrary();
