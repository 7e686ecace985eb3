/*
 * Keeps one bitmap handle and one global handle for the process behind an atomic flag, which a
 * Clipboard claims when constructed and gives back when destroyed.
 */
#include <atomic>
#include <utility>

#include <tavip/platform/system/clipboard.h>

namespace Tavrenna {
namespace {

// Whoever has set g_open may touch the contents.
std::atomic<bool> g_open;
BitmapHandle g_bitmap;
GlobalHandle g_dib;

}  // namespace

Clipboard::Clipboard() : m_open(!g_open.exchange(true)) {}

Clipboard::~Clipboard() {
  if (m_open) g_open = false;
}

void Clipboard::Empty() {
  SetBitmap(0);
  SetDib(0);
}

bool Clipboard::SetBitmap(BitmapHandle bitmap) {
  // Setting the handle that is already held must not delete it; 0 just releases the old one.
  if (m_open && bitmap != g_bitmap) DeleteBitmap(std::exchange(g_bitmap, bitmap));
  return m_open;
}

bool Clipboard::SetDib(GlobalHandle dib) {
  if (m_open && dib != g_dib) GlobalFree(std::exchange(g_dib, dib));
  return m_open;
}

BitmapHandle Clipboard::GetBitmap() const {
  return m_open ? g_bitmap : 0;
}

GlobalHandle Clipboard::GetDib() const {
  return m_open ? g_dib : 0;
}

}  // namespace Tavrenna
