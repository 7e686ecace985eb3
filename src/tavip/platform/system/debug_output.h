// Where diagnostics go. A library that runs unattended stays silent unless it is asked.
#pragma once

#include <filesystem>
#include <string_view>

namespace Tavrenna {

// True while the environment variable TAVIP_TRACE is set. Ask before building a costly text.
bool IsDebugOutputEnabled();

// Writes `text` as it is to standard error, in one piece, if debug output is enabled.
void OutputDebugString(std::string_view text);

// Where the debug file `name` belongs: in $TAVIP_DEBUG_DIR, else in the settings folder. A drive
// or folder in `name` is dropped, so "c:\blanklog.txt" is "blanklog.txt" there. The folder is made
// if need be. Empty, which no file can be opened by, when there is no such folder.
std::filesystem::path DebugFilePath(std::string_view name);

}  // namespace Tavrenna
