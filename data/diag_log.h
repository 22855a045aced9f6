// The three diagnostic operations: a log file with repeats left out, the debugger output, and a
// system-modal error box that never stacks. Each formats printf-style into a 1024-byte buffer;
// a longer message is cut at the buffer's end (possibly inside a double-byte character).
#pragma once

#include <cstdio>
#include <ctime>
#include <deque>
#include <string>

#if defined(__MINGW_PRINTF_FORMAT)
#define DIAG_PRINTF_FORMAT(fmt, first) __attribute__((format(__MINGW_PRINTF_FORMAT, fmt, first)))
#elif defined(__GNUC__)
#define DIAG_PRINTF_FORMAT(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define DIAG_PRINTF_FORMAT(fmt, first)
#endif

// Appends "<message> -- <local time>\n" to "debug.log" unless the message equals one of the
// last three accepted. The file is opened and closed for each record. A null format does
// nothing.
void LogToFile(const char* format, ...) DIAG_PRINTF_FORMAT(1, 2);

// Sends the message and a line feed to the debugger output (at most 1022 bytes of message).
void TraceDebug(const char* format, ...) DIAG_PRINTF_FORMAT(1, 2);

// Shows the message in a system-modal box captioned "Error" and returns when it is closed;
// returns at once, showing nothing, while a box of its own is already open.
void ErrorBox(const char* format, ...) DIAG_PRINTF_FORMAT(1, 2);

// The last distinct messages LogToFile accepted, oldest first, at most three.
extern std::deque<std::string> g_recentLogMessages;
// 1 while a box of ErrorBox is open.
extern int g_bErrorBoxOpen;

// The 24-character time text of a log record, in English whatever the C locale:
// "Tue Jan 02 03:04:05 2024".
std::string FormatLogTime(const std::tm& time);
