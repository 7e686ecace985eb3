#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <tavip/framework/filter.h>
#include <tavip/framework/filter_collection.h>
#include <tavip/platform/imaging/tav_image.h>

namespace Tavrenna::TavIp {

// What a processor made of one page.
class TavIpImageResult {
 public:
  // The processed page; null when no filter changed the page, which then stands as it was.
  const TavImage* GetImage() const { return m_image.get(); }
  std::unique_ptr<TavImage> TakeImage() { return std::move(m_image); }

  const FilterResults& GetResults() const { return m_results; }
  // The filter's result, or null when it did not run.
  const TavIpResult* operator[](const TavIpFilter& filter) const { return m_results.Find(filter); }

 private:
  friend class TavIpFilterProcessor;

  std::unique_ptr<TavImage> m_image;
  FilterResults m_results;
};

// Runs a list of filters on a page, each on the output of the one before.
//
//   TavIpFilterProcessor processor;
//   processor.GetFilterList().Add(std::make_shared<Threshold>());
//   TavIpImageResult result = processor.Run(page);
//
// A processor is a filter too. Inside another one, its result holds the FilterResults of its own
// list under "ResultsList". It runs one page at a time: give each thread its own Clone.
class TavIpFilterProcessor : public TavIpFilter {
 public:
  static constexpr std::string_view ClassName = "TavIpFilterProcessor";

  TavIpFilterProcessor();

  TavIpFilterCollection& GetFilterList() { return m_filterList; }
  const TavIpFilterCollection& GetFilterList() const { return m_filterList; }

  // Never changes `image`. The first filter that fails ends the run, as a rule with a
  // TavFilterException that names it.
  virtual TavIpImageResult Run(const TavImage& image);

  // Clones every filter of the list.
  std::shared_ptr<TavIpFilter> Clone() const override;
  std::string GetName() const final { return std::string(ClassName); }
  // Throws NotSupportedException.
  void SetRegion(std::shared_ptr<TavIpRegion> region) final;
  void WriteXml(XmlElement& element) const override;
  // Replaces the list.
  void ReadXml(const XmlElement& element) override;

 private:
  using TavIpFilter::Run;

  bool CanProcessColorFormat(ColorFormat format) const final;
  ColorFormat GetPreferredColorFormat(ColorFormat format) const final;
  ImageType GetUsedImageType() const final;
  FilterOutput RunFilter(TavIpImage& image, TavIpResult& result) final;

  bool RunChain(TavIpImage& page, FilterResults& results) const;

  TavIpFilterCollection m_filterList;
};

}  // namespace Tavrenna::TavIp
