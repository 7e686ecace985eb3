#pragma once

#include <tavip/platform/system/device_bitmap.h>
#include <tavip/platform/system/global_memory.h>

namespace Tavrenna {

// Opens the clipboard of this process for a scope. It holds at most one bitmap and one packed DIB
// and owns them: they live until they are replaced or the clipboard is emptied.
//
// Only one object can have it open at a time. Any other, on whichever thread, is false, finds
// nothing and changes nothing.
class Clipboard {
 public:
  Clipboard();
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  ~Clipboard();

  explicit operator bool() const { return m_open; }

  void Empty();

  // The clipboard takes the handle over, unless the answer is false.
  bool SetBitmap(BitmapHandle bitmap);
  bool SetDib(GlobalHandle dib);

  // 0 when there is none.
  BitmapHandle GetBitmap() const;
  GlobalHandle GetDib() const;

 private:
  bool m_open;
};

}  // namespace Tavrenna
