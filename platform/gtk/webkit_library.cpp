/*
 * Opens WebKitGTK at run time and fills one static table with the functions the web views call;
 * the first call settles the result for the rest of the program.
 */
#include "platform/gtk/webkit_library.h"

#include <gmodule.h>

namespace {

template <typename Fn>
bool Resolve(GModule* module, const char* name, Fn& fn) {
    gpointer symbol = nullptr;
    // A symbol found with a null value counts as missing too, so every entry of a returned table
    // can be called.
    if (!g_module_symbol(module, name, &symbol) || !symbol) return false;
    fn = reinterpret_cast<Fn>(symbol);
    return true;
}

const WebKitLibrary* Load() {
    // Static, so the returned pointer stays valid for good; it is returned only once every entry
    // is filled.
    static WebKitLibrary lib;
    // The soname of WebKitGTK 4.1, as its development package links it.
    GModule* module = g_module_open("libwebkit2gtk-4.1.so.0", G_MODULE_BIND_LOCAL);
    if (!module) return nullptr;
    bool ok = Resolve(module, "webkit_web_context_new_ephemeral", lib.newEphemeralContext) &&
              Resolve(module, "webkit_web_view_new_with_context", lib.newViewWithContext) &&
              Resolve(module, "webkit_web_view_get_settings", lib.viewSettings) &&
              Resolve(module, "webkit_settings_set_hardware_acceleration_policy",
                      lib.setAccelerationPolicy) &&
              Resolve(module, "webkit_web_view_load_uri", lib.loadUri);
    // One missing function rejects the whole library: a partly filled table is never handed out.
    if (!ok) {
        g_module_close(module);
        return nullptr;
    }
    // Resident, so the library cannot be unloaded while views still call into it.
    g_module_make_resident(module);
    return &lib;
}

}  // namespace

const WebKitLibrary* LoadWebKitLibrary() {
    // A function-local static is initialised once, so the load runs on the first call only, and a
    // failure is remembered rather than retried.
    static const WebKitLibrary* lib = Load();
    return lib;
}
