/*
 * Implements the three diagnostic outputs, each formatting into a 1024-byte stack buffer.
 * LogToFile drops a message equal to one kept in g_recentLogMessages, records the rest there, and
 * appends it with the local time to the log file. TraceDebug and ErrorBox hand the text to the
 * host only when one exists. ErrorBox keeps g_bErrorBoxOpen set for as long as its box is shown,
 * so a second box is never opened on top of it.
 */
#include "data/diag_log.h"

#include <algorithm>
#include <cstdarg>

#include "platform/data_path.h"
#include "platform/host.h"
#include "platform/wnd.h"

std::deque<std::string> g_recentLogMessages;
int g_bErrorBoxOpen = 0;

namespace {

constexpr size_t kMessageBufferSize = 1024;
constexpr size_t kMaxRecentMessages = 3;

// vsnprintf into buffer, cut at its end; an encoding error leaves an empty text.
void FormatInto(char* buffer, size_t size, const char* format, va_list args) {
    if (std::vsnprintf(buffer, size, format, args) < 0) buffer[0] = '\0';
}

// Clears the open flag however the box returns.
struct ErrorBoxOpenScope {
    ErrorBoxOpenScope() { g_bErrorBoxOpen = 1; }
    ~ErrorBoxOpenScope() { g_bErrorBoxOpen = 0; }
};

}  // namespace

std::string FormatLogTime(const std::tm& time) {
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Clamping keeps an out-of-range tm field from indexing past the name tables; tm_mon 12 prints
    // "Dec".
    const int weekday = std::clamp(time.tm_wday, 0, 6);
    const int month = std::clamp(time.tm_mon, 0, 11);
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d", kWeekdays[weekday],
                  kMonths[month], time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec,
                  time.tm_year + 1900);
    return text;
}

void LogToFile(const char* format, ...) {
    if (!format) return;
    // The time is taken before formatting and opening the file, so the record shows when the call
    // was made.
    const std::time_t now = std::time(nullptr);

    char message[kMessageBufferSize];
    va_list args;
    va_start(args, format);
    FormatInto(message, sizeof message, format, args);
    va_end(args);

    // Only the last three accepted messages are compared; after A, B and C a repeated A is
    // dropped, but once D pushes A out, A is written again.
    if (std::find(g_recentLogMessages.begin(), g_recentLogMessages.end(), message) !=
        g_recentLogMessages.end())
        return;
    g_recentLogMessages.emplace_back(message);
    // The deque never holds more than three messages, so a repeat is only checked against recent
    // ones.
    if (g_recentLogMessages.size() > kMaxRecentMessages) g_recentLogMessages.pop_front();

    char fileName[32];
    std::snprintf(fileName, sizeof fileName, "%s.log", "debug");
    std::FILE* file = OpenDataFile(fileName, "a");
    // A message that passed the repeat check stays recorded even when the log cannot be opened, so
    // the same text is skipped next time.
    if (!file) return;
    std::string timeText = "???";
    if (const std::tm* local = std::localtime(&now)) timeText = FormatLogTime(*local);
    std::fprintf(file, "%s -- %s\n", message, timeText.c_str());
    std::fclose(file);
}

void TraceDebug(const char* format, ...) {
    if (!format) return;
    char message[kMessageBufferSize];
    va_list args;
    va_start(args, format);
    FormatInto(message, sizeof message - 1, format, args);  // room for the line feed
    va_end(args);
    std::string text(message);
    text += '\n';
    if (HasHost()) GetHost().DebugOutput(text);
}

void ErrorBox(const char* format, ...) {
    if (g_bErrorBoxOpen == 1 || !format) return;
    char message[kMessageBufferSize];
    va_list args;
    va_start(args, format);
    FormatInto(message, sizeof message, format, args);
    va_end(args);

    // The scope sets the flag before the box is shown and clears it when the box returns, so any
    // ErrorBox call made in between shows nothing.
    ErrorBoxOpenScope open;
    if (HasHost())
        GetHost().MessageBox(nullptr, message, "Error", MB_SYSTEMMODAL | MB_ICONERROR | MB_OK);
}
