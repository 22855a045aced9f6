// Process services and modules of the GTK host.
#include <gio/gio.h>
#include <gmodule.h>
#include <gtk/gtk.h>

#include "platform/data_path.h"
#include "platform/gtk/gbk_text.h"
#include "platform/gtk/gtk_host.h"

namespace {

// Takes a string GLib allocated.
std::optional<std::string> Adopt(gchar* text) {
    // A null from GLib becomes no value; otherwise the text is copied into the result before
    // GLib's buffer is freed.
    if (!text) return std::nullopt;
    std::string result(text);
    g_free(text);
    return result;
}

// Without a default display the launch goes on with no launch context; any error is freed and only
// the success flag is reported.
bool LaunchUri(const char* uri) {
    GdkDisplay* display = gdk_display_get_default();
    GAppLaunchContext* context =
        display ? G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display)) : nullptr;
    GError* error = nullptr;
    const bool launched = g_app_info_launch_default_for_uri(uri, context, &error);
    if (error) g_error_free(error);
    if (context) g_object_unref(context);
    return launched;
}

}  // namespace

std::optional<std::string> GtkHost::ModulePath() {
    // On Linux this link names the running executable; when it cannot be read the result is no
    // value.
    return Adopt(g_file_read_link("/proc/self/exe", nullptr));
}

std::optional<std::string> GtkHost::CurrentDirectory() { return Adopt(g_get_current_dir()); }

std::optional<std::string> GtkHost::SystemDirectory() {
    // Ours, per user: the launcher installs nothing into the system's own folders.
    std::optional<std::string> folder =
        Adopt(g_build_filename(g_get_user_data_dir(), "launcher", "system", nullptr));
    // g_mkdir_with_parents also succeeds when the folder already exists; it is made readable by
    // its user only, and failing to make it gives no value.
    if (!folder || g_mkdir_with_parents(folder->c_str(), 0700) != 0) return std::nullopt;
    return folder;
}

bool GtkHost::StartProgram(const std::string& path, const std::vector<std::string>& args) {
    if (path.empty()) return false;
    // The argument pointers borrow the buffers of path and args, which the caller holds for the
    // whole call; g_spawn_async takes them as non-const, hence the casts.
    std::vector<gchar*> argv;
    argv.push_back(const_cast<gchar*>(path.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<gchar*>(arg.c_str()));
    argv.push_back(nullptr);
    GError* error = nullptr;
    // No shell and no search path: the path is the program's own.
    const bool started = g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr,
                                       nullptr, nullptr, &error);
    // The error is dropped: the result tells only whether the child was started, not how it ends.
    if (error) g_error_free(error);
    return started;
}

bool GtkHost::OpenWithDefaultHandler(const std::string& gbkText) {
    const std::string text = GbkToUtf8(gbkText);
    if (text.empty()) return false;
    // Text that begins with a valid scheme followed by a colon is launched unchanged.
    if (g_uri_peek_scheme(text.c_str())) return LaunchUri(text.c_str());
    // Not a URI: a path, found as the data files are, relative to the current directory.
    gchar* fileName = g_filename_from_utf8(text.c_str(), -1, nullptr, nullptr, nullptr);
    if (!fileName) return false;
    std::string path = ResolveDataPath(fileName);
    g_free(fileName);
    // An empty result from ResolveDataPath is taken as not found.
    if (path.empty()) return false;
    // With no base given the path is made absolute against the current directory, as
    // g_filename_to_uri needs an absolute name.
    gchar* absolute = g_canonicalize_filename(path.c_str(), nullptr);
    gchar* uri = g_filename_to_uri(absolute, nullptr, nullptr);
    g_free(absolute);
    if (!uri) return false;
    const bool launched = LaunchUri(uri);
    g_free(uri);
    return launched;
}

void GtkHost::DebugOutput(const std::string& text) {
    // Logged at debug level in the launcher domain, which GLib's default handler prints only when
    // G_MESSAGES_DEBUG enables it.
    g_log("launcher", G_LOG_LEVEL_DEBUG, "%s", GbkToUtf8(text).c_str());
}

void* GtkHost::LoadModule(const std::string& path) {
    // An empty name would give the program itself.
    if (path.empty()) return nullptr;
    // Local binding keeps the module's symbols from resolving references of other modules loaded
    // later.
    return g_module_open(path.c_str(), G_MODULE_BIND_LOCAL);
}

void* GtkHost::FindExport(void* module, const char* name) {
    if (!module || !name) return nullptr;
    gpointer symbol = nullptr;
    // An unknown name gives false here, and null is returned.
    if (!g_module_symbol(static_cast<GModule*>(module), name, &symbol)) return nullptr;
    return symbol;
}

void GtkHost::FreeModule(void* module) {
    // A null module is ignored.
    if (module) g_module_close(static_cast<GModule*>(module));
}
