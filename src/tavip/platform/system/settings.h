// Settings kept in .ini files. Every call looks at the file afresh, so an edit takes effect with
// the next page; a file that does not exist costs one failed open. Sections and keys match in any
// case. All functions may be called from any thread.
#pragma once

#include <filesystem>
#include <string>

namespace Tavrenna {

// $TAVIP_CONFIG_DIR, else $XDG_CONFIG_HOME/tavip, else ~/.config/tavip; empty when none is set.
std::filesystem::path SettingsFolder();

// The number that the value starts with, decimal or 0x hexadecimal, and 0 if it starts with none;
// `fallback` when the file, the key or its value is missing. `file` is in the settings folder.
int GetPrivateProfileInt(const char* section, const char* key, int fallback, const char* file);

// The value without surrounding blanks or quotes; `fallback` when the file or the key is missing.
std::string GetPrivateProfileString(const char* section, const char* key, const char* fallback,
                                    const char* file);

// Sets one value and keeps the rest of the file, creating the file and its folder if need be.
// A reader sees the old file or the new one, never a part. False when it cannot be written or is
// write-protected.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);

// GetPrivateProfileInt on the shared profile, win.ini.
int GetProfileInt(const char* section, const char* key, int fallback);

}  // namespace Tavrenna
