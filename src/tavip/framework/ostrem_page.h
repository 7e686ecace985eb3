#pragma once

#include <tavip/platform/imaging/color_format.h>
#include <tavip/platform/imaging/rational.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna::TavIp {

// A number of pixels for each side of a page.
struct ImageRECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static const ImageRECT Empty;

  bool operator==(const ImageRECT&) const = default;
};

inline constexpr ImageRECT ImageRECT::Empty{};

// Owns one kit image, and keeps the kit started while it lives. After Dispose the getters throw
// TavException.
class OstremPageWrapper {
 public:
  // The kit's operations on image handles. A failure is a TavIpLib::Exception unless stated.
  class OstremLib {
   public:
    static void Init();
    static void Done();
    static void Lock();
    static void Unlock();

    static int GetImageWidth(int handle);
    static int GetImageHeight(int handle);
    static int GetImageHorzDpi(int handle);
    static int GetImageVertDpi(int handle);

    static int CreateNewImage(int width, int height, int xRes, int yRes);
    static void DestroyImage(int handle);
    static int CopyImage(int handle);

    // The kit counts the column X + Width and the row Y + Height as part of the area.
    static int CreateSubRegion(int handle, const Rectangle& area);
    static void DeleteSubRegion(int roi);
    static int ExtractArea(int handle, const Rectangle& area);
    static void PasteArea(int target, int source, Point corner);

    // A new image in which each side has gained so many white pixels or, if negative, lost them;
    // 0 when no side changes. Throws TavException unless both sides end up 1 to 32767 long.
    static int CropImage(int handle, const ImageRECT& change);

    // The white margins around the content; on a blank page each spans the page. Throws
    // TavException.
    static ImageRECT GetImageMargins(int handle);
    // A new image of the content with the margins `add`; `margins` receives those that it had.
    // A failure is not thrown but returned as the kit's code, which is -4 for a blank page.
    static int CropImageAddMargins(int handle, const ImageRECT& add, ImageRECT& margins);
  };

  // Takes the image over; 0 stands for no image yet.
  explicit OstremPageWrapper(int handle = 0);
  OstremPageWrapper(const OstremPageWrapper&) = delete;
  OstremPageWrapper& operator=(const OstremPageWrapper&) = delete;
  ~OstremPageWrapper() { Dispose(); }

  int GetPageHandle() const;
  int GetWidth() const { return OstremLib::GetImageWidth(GetPageHandle()); }
  int GetHeight() const { return OstremLib::GetImageHeight(GetPageHandle()); }
  // Always BlackWhite0.
  ColorFormat GetColorFormat() const;
  int GetBitsPerSample() const { return GetColorFormat().BitsPerSample; }
  int GetSamplesPerPixel() const { return GetColorFormat().SamplesPerPixel; }
  TavPhotometric GetPhotometric() const { return GetColorFormat().Photometric; }
  Rational GetXResolution() const { return OstremLib::GetImageHorzDpi(GetPageHandle()); }
  Rational GetYResolution() const { return OstremLib::GetImageVertDpi(GetPageHandle()); }

  void Dispose();

  static void OstremLibLock() { OstremLib::Lock(); }
  static void OstremLibUnlock() { OstremLib::Unlock(); }

 private:
  int m_pageHandle;
  bool m_Disposed = false;
};

}  // namespace Tavrenna::TavIp
