/*
 * Links drivers into a chain for one run and builds the stage that converts a page's format. A
 * Pipe holds bare contexts in order from source to target. GetCompressionPipe returns a pipe of
 * one stage that owns its converter; it is added to the main pipe behind the source and must be
 * kept until the run is over.
 */
#include <tavip/platform/drivers/driver_state.h>
#include <tavip/platform/drivers/named_drivers.h>
#include <tavip/platform/drivers/pipe.h>
#include <tavip/platform/runtime/scope_exit.h>

namespace Tavrenna {
namespace {

PageFormat FormatOf(const std::vector<ITag>& tags) {
  PageFormat format{kAsDelivered, kAsDelivered, kAsDelivered};
  for (const ITag& tag : tags) {
    const auto value = static_cast<int>(tag.GetValue());
    if (tag.GetTagId() == kTagSamplesPerPixel) {
      format.samplesPerPixel = value;
    } else if (tag.GetTagId() == kTagBitsPerSample) {
      format.bitsPerSample = value;
    } else if (tag.GetTagId() == kTagPhotometric) {
      format.photometric = value;
    } else if (tag.GetTagId() != kTagCompression || value != kCompressionNone) {
      // Reached by tags of other kinds and by a compression other than kCompressionNone.
      throw PageException(kTavmErrUnsupported);
    }
  }
  return format;
}

void RestoreFormatTags(const DriverState& source) {
  for (const int tag : {kTagSamplesPerPixel, kTagBitsPerSample, kTagPhotometric}) {
    // A tag missing from the snapshot is left as it stands.
    const auto initial = source.initialLongTags.find(tag);
    if (initial != source.initialLongTags.end()) SetLongTag(source, tag, initial->second);
  }
}

}  // namespace

Pipe::Pipe(DriverWrapper& first) {
  Add(first);
}

void Pipe::Add(DriverWrapper& stage) {
  m_stages.push_back(stage.GetZedaDriver().GetContext());
}

void Pipe::Add(Pipe& stages) {
  if (&stages == this) throw PageException(ERR_BAD_ARGUMENT);
  // Copies the contexts only; a converter still belongs to the pipe it came from.
  m_stages.insert(m_stages.end(), stages.m_stages.begin(), stages.m_stages.end());
}

void Pipe::Run() {
  // The links last for this run only, because each driver is closed by its own owner.
  const ScopeExit unlink([&] {
    // Runs after a failure as well. TavdCloseDriver also closes what is linked behind, so a
    // leftover link would have a driver closed twice.
    for (TavdContext* stage : m_stages) stage->sinkHandle = nullptr;
  });
  for (std::size_t i = 1; i < m_stages.size(); ++i) {
    ThrowIfFailed(TavdDefDriverProc(m_stages[i - 1], DRVMSG_LINK, 0, ToParam(m_stages[i])));
  }
  std::vector<std::uint8_t> buffer(kPipeBlockBytes);
  ThrowIfFailed(TavdRunPipe(m_stages.front(), buffer.data(), buffer.size()));
}

std::unique_ptr<Pipe> AutoPipeBuilder::GetCompressionPipe(DriverWrapper& source,
                                                          const std::vector<ITag>& tags) {
  // Worked out first, so that tags that are refused leave the source unchanged.
  const PageFormat format = FormatOf(tags);
  RestoreFormatTags(StateOf(source.GetZedaDriver().GetContext()));

  auto converter = std::make_unique<BaseZedaDriver>(Drivers::NativeDriver(ConverterDriver()));
  converter->Initialize(ToParam(&format));
  auto stage = std::make_unique<DriverWrapper>(std::move(converter));
  auto pipe = std::make_unique<Pipe>(*stage);
  pipe->m_ownStage = std::move(stage);
  return pipe;
}

}  // namespace Tavrenna
