// Chains of drivers as objects. Every failure is a TavException.
#pragma once

#include <memory>
#include <vector>

#include <tavip/platform/drivers/zeda_driver.h>

namespace Tavrenna {

// A source, any stages in between, and a target. Stages are borrowed and must outlive the run.
class Pipe {
 public:
  explicit Pipe(DriverWrapper& first);

  void Add(DriverWrapper& stage);
  void Add(Pipe& stages);

  // Moves one page from the first stage to the last. A driver's failure arrives as a PageException
  // with its status.
  void Run();

 private:
  friend class AutoPipeBuilder;

  std::vector<TavdContext*> m_stages;
  std::unique_ptr<DriverWrapper> m_ownStage;
};

class AutoPipeBuilder {
 public:
  // A pipe to add behind `source`, which converts its page to the samples per pixel, bits per
  // sample and photometric in `tags`. The source goes back to delivering its page as it is, so that
  // a format half set on it loses nothing. A page already in the format passes straight through.
  // One sample of more than 8 bits, as DIBs describe colour, means RGB. The only compression is
  // kCompressionNone.
  static std::unique_ptr<Pipe> GetCompressionPipe(DriverWrapper& source,
                                                  const std::vector<ITag>& tags);
};

}  // namespace Tavrenna
