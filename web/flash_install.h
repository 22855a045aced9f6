// Start-up step: makes sure the Flash control in the system's Flash folder is at least as new,
// by major version, as the copy shipped in the current directory, copying and registering the
// shipped copy when needed. Silent: no message, no log, nothing returned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class FlashHostOps;

// The control's registration entry point: no arguments, a 32-bit HRESULT back.
#if defined(_WIN32) && !defined(_WIN64)
using RegisterServerEntry = std::int32_t(__stdcall*)();
#else
using RegisterServerEntry = std::int32_t (*)();
#endif

// With the system's own operations through the host in force; does nothing without a host.
void InstallFlashControl();
void InstallFlashControl(FlashHostOps& ops);

// The number before the first ',' read as atoi reads it (clamped to the int range); 0 when
// there is no ','.
int MajorVersionOf(std::string_view versionText);

// Loads the module and runs its "DllRegisterServer"; true when that reported success.
bool RegisterOcx(FlashHostOps& ops, const std::string& path);
