/*
 * Reads and writes the few settings that steer straightening. The quick angle can be overridden in
 * memory for the whole process, while the invert override lives in the file and is used up by
 * reading it.
 */
#include <string>
#include <utility>

#include <tavip/kit/cleanup/skew/transform_settings.h>
#include <tavip/platform/system/settings.h>

namespace Ostrem {
namespace {

constexpr const char* kFile = "zrm.ini";
constexpr const char* kSection = "TRANSFORM";
constexpr int kDefaultQuickAngle = 51;

int g_quickAngleOverride;

}  // namespace

int GetQuickAngle() {
  if (g_quickAngleOverride != 0) return g_quickAngleOverride;
  return Tavrenna::GetPrivateProfileInt(kSection, "QuickAngle", kDefaultQuickAngle, kFile);
}

int SetQuickAngle(int tenths) {
  return std::exchange(g_quickAngleOverride, tenths);
}

InvertOverride TakeInvertOverride() {
  const auto value =
      static_cast<InvertOverride>(Tavrenna::GetPrivateProfileInt(kSection, "NoInvert", 0, kFile));
  // Any other number, 0 included, means no override and leaves the file untouched; only 1 and 2
  // are consumed.
  if (value != InvertOverride::kNever && value != InvertOverride::kAlways) {
    return InvertOverride::kNone;
  }
  WriteProfileInt(kSection, "NoInvert", 0, kFile);
  return value;
}

bool WriteProfileInt(const char* section, const char* key, int value, const char* file) {
  return Tavrenna::WritePrivateProfileString(section, key, std::to_string(value).c_str(), file);
}

}  // namespace Ostrem
