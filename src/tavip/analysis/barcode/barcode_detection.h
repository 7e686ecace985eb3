#pragma once

#include <tavip/analysis/barcode/barcode_types.h>
#include <tavip/framework/registered_filter.h>

namespace Tavrenna::TavIp {

// The directions in which 1-D barcodes are read. 2-D barcodes may lie as they like.
enum class BarcodeOrientation {
  Horizontal = 0,
  Vertical = 1,
  Both = 2,
  HorizontalVertical = Both,
  HorizontalVerticalDiagonal = 3,
};

enum class BarcodeDetectionMode {
  Normal = 0,
  Enhanced = 1,  // As Improved, and a bitonal page is also read smoothed to twice its size.
  Improved = 2,  // A second pass for damaged symbols.
};

// Reads the barcodes of a page, or of its region of interest, and leaves the page as it is.
//
// It reads Code 39, 93 and 128, GS1-128, Codabar, Interleaved 2 of 5, EAN, UPC, DataBar and DataBar
// Expanded, QR Code and Micro QR, Data Matrix, PDF417 and Aztec. The other types may be asked for
// and are never found.
//
// Result: "BarcodeList" (BarcodeList), which may be empty.
class BarcodeDetection final : public RegisteredFilter<BarcodeDetection> {
 public:
  static constexpr std::string_view ClassName = "BarcodeDetection";

  BarcodeDetection() : RegisteredFilter(Regions::kOnlyOfInterest) {}

  BarcodeTypes GetTypes() const { return Locked(m_Types); }
  void SetTypes(BarcodeTypes value) { SetLocked(m_Types, std::move(value)); }
  BarcodeOrientation GetOrientation() const { return Locked(m_Orientation); }
  void SetOrientation(BarcodeOrientation value) { SetLocked(m_Orientation, value); }
  BarcodeDetectionMode GetMode() const { return Locked(m_Mode); }
  void SetMode(BarcodeDetectionMode value) { SetLocked(m_Mode, value); }

  // Without the extended features: reads Code 39 and Code 93 as full ASCII and drops start and
  // stop characters.
  bool GetDecode() const { return Locked(m_Decode); }
  void SetDecode(bool value) { SetLocked(m_Decode, value); }
  // Puts the extended types and IncludeControlCharacters in the place of Decode.
  bool GetUseExtendedFeatures() const { return Locked(m_UseExtendedFeatures); }
  void SetUseExtendedFeatures(bool value) { SetLocked(m_UseExtendedFeatures, value); }
  bool GetIncludeControlCharacters() const { return Locked(m_IncludeControlCharacters); }
  void SetIncludeControlCharacters(bool value) { SetLocked(m_IncludeControlCharacters, value); }

  // Has no effect: a barcode whose obligatory check characters are wrong is never reported, and the
  // optional ones of Code 39, Codabar and Interleaved 2 of 5 stay in the text unchecked.
  bool GetUseChecksum() const { return Locked(m_UseChecksum); }
  void SetUseChecksum(bool value) { SetLocked(m_UseChecksum, value); }
  // Pixels between scan lines, 1 to 10. A 1-D barcode must be crossed by three of them.
  int GetScanDistance1D() const { return Locked(m_ScanDistance1D); }
  void SetScanDistance1D(int value);

  static const PropertyTable<BarcodeDetection>& Properties();

 private:
  ColorFormat GetPreferredColorFormat(ColorFormat format) const override;
  FilterOutput RunFilter(TavIpImage& image, TavIpResult& result) override;
  FilterOutput Run(TavmImage& image, TavIpResult& result, bool allowModify) override;

  BarcodeTypes m_Types = BarcodeTypes::All();
  BarcodeOrientation m_Orientation = BarcodeOrientation::Both;
  bool m_Decode = true;
  bool m_IncludeControlCharacters = false;
  bool m_UseExtendedFeatures = false;
  bool m_UseChecksum = false;
  int m_ScanDistance1D = 5;
  BarcodeDetectionMode m_Mode = BarcodeDetectionMode::Normal;
};

}  // namespace Tavrenna::TavIp
