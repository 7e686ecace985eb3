// Section [TRANSFORM] of zrm.ini, which is read anew at every use.
#pragma once

namespace Ostrem {

// From this skew on, in tenths of a degree, a page is rotated; below it two shears do. It is the
// override if there is one, else the key QuickAngle, else 51.
int GetQuickAngle();

// Sets the process-wide override, or removes it with 0. Returns the previous one.
int SetQuickAngle(int tenths);

enum class InvertOverride { kNone = 0, kNever = 1, kAlways = 2 };

// The key NoInvert, which acts once: asking for it sets it back to 0.
InvertOverride TakeInvertOverride();

// Sets a key of a settings file to a decimal number. False when the file cannot be written.
bool WriteProfileInt(const char* section, const char* key, int value, const char* file);

}  // namespace Ostrem
