// The page as a packed DIB in one block of global memory.
#pragma once

#include <atomic>
#include <memory>

#include <tavip/framework/representation.h>
#include <tavip/platform/system/global_memory.h>

namespace Tavrenna::TavIp {

// Owns the block. After Dispose, or without a DIB, the getters throw TavException.
class DibPageWrapper {
 public:
  // The header fields of any DIB; TavException for a handle that names none.
  class DibLib {
   public:
    static void Init() { ++ms_initCount; }
    static void Done() { --ms_initCount; }

    static int GetImageWidth(GlobalHandle dib);
    static int GetImageHeight(GlobalHandle dib);
    // A DIB counts all the bits of a pixel as one sample: colour is 1 sample of 24 bits.
    static int GetImageSamplesPerPixel(GlobalHandle dib);
    static int GetImageBitsPerSample(GlobalHandle dib);
    static int GetImageHorzDpi(GlobalHandle dib);
    static int GetImageVertDpi(GlobalHandle dib);

    static void FreeDibImage(GlobalHandle dib) { GlobalFree(dib); }
    // 0 for 0. Throws TavException when there is no memory for the copy.
    static GlobalHandle CloneDibImage(GlobalHandle dib);

   private:
    static inline std::atomic<int> ms_initCount = 0;
  };

  // Takes `dib` over; 0 stands for no DIB yet.
  explicit DibPageWrapper(GlobalHandle dib = 0);
  DibPageWrapper(const DibPageWrapper&) = delete;
  DibPageWrapper& operator=(const DibPageWrapper&) = delete;
  ~DibPageWrapper() { Dispose(); }

  GlobalHandle GetPageHandle() const;
  int GetWidth() const { return DibLib::GetImageWidth(GetPageHandle()); }
  int GetHeight() const { return DibLib::GetImageHeight(GetPageHandle()); }
  int GetSamplesPerPixel() const { return DibLib::GetImageSamplesPerPixel(GetPageHandle()); }
  int GetBitsPerSample() const { return DibLib::GetImageBitsPerSample(GetPageHandle()); }
  TavPhotometric GetPhotometric() const;
  Rational GetXResolution() const { return DibLib::GetImageHorzDpi(GetPageHandle()); }
  Rational GetYResolution() const { return DibLib::GetImageVertDpi(GetPageHandle()); }

  std::unique_ptr<DibPageWrapper> Clone() const;
  void Dispose();

 private:
  GlobalHandle m_pageHandle;
  bool m_Disposed = false;
};

class DibImage final : public Representation {
 public:
  static constexpr ImageType kImageType = ImageType::kDibImage;

  // Without a page it is empty until a pipe fills it.
  explicit DibImage(std::unique_ptr<DibPageWrapper> page = nullptr);

  DibPageWrapper& GetDibPage() const;
  // Releases the present page. A disposed image is usable again afterwards.
  void SetDibPage(std::unique_ptr<DibPageWrapper> page) { m_DibPage = std::move(page); }
  GlobalHandle GetDibPageHandle() const { return GetDibPage().GetPageHandle(); }

  std::unique_ptr<DibImage> Clone() const;

  std::unique_ptr<BaseZedaDriver> LoadSourceDriver() override;
  std::unique_ptr<BaseZedaDriver> LoadTargetDriver() override;
  // Throws NotSupportedException; TavIpImage converts.
  std::unique_ptr<TavImage> ToTavImage() override;
  int GetWidth() const override { return GetDibPage().GetWidth(); }
  int GetHeight() const override { return GetDibPage().GetHeight(); }
  ColorFormat GetColorFormat() const override;
  Rational GetXResolution() const override { return GetDibPage().GetXResolution(); }
  Rational GetYResolution() const override { return GetDibPage().GetYResolution(); }
  void Dispose() override { m_DibPage.reset(); }

  ImageType GetImageType() const override { return kImageType; }
  std::string_view GetClassName() const override { return "DibImage"; }
  void TraceInformation() const override;

 private:
  static void EZoneCallbackDib(TavdContext* context, TavdParam image);

  std::unique_ptr<DibPageWrapper> m_DibPage;
};

}  // namespace Tavrenna::TavIp
