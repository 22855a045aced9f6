// Reads "debug.log" back as its records' messages, checking each record's layout.
#pragma once

#include <string>
#include <vector>

// The message of every record of the log text, in order. A record is the message, " -- ", a
// 24-character time text such as "Tue Jan 02 03:04:05 2024" and a line feed; bytes that do not
// form records make the result end with "<malformed>".
std::vector<std::string> LogMessages(const std::string& logText);

// The state every diagnostic test starts from: nothing recent, no box open.
void ResetDiagnostics();
