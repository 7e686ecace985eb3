// The 8-connected groups of black pixels on a page. Runs that touch the left or right edge of the
// page are left out.
#pragma once

#include <cstdint>
#include <functional>

#include <tavip/framework/bridge/page_runs.h>

namespace TavIpLib {

struct BLOB_INFO {
  int mergeCount = 0;   // How often two parts of at least four rows each grew together.
  int mergedBlack = 0;  // The black pixels right after the last merge; 0 without one.
  int top = 0;          // The bounds are inclusive.
  int left = 0;
  int right = 0;
  int bottom = 0;
  int blackCount = 0;
  int runCount = 0;

  bool operator==(const BLOB_INFO&) const = default;
};

// A callback's answers. Any other value stops the search and becomes its status.
inline constexpr int kNextBlob = 0;
inline constexpr int kStopBlobSearch = 1;

inline constexpr int kDefaultMaxBlobs = 250'000;

struct BLOB_PARAMS {
  // No further row is taken once this many were reported; 0 is replaced by kDefaultMaxBlobs.
  int maxBlobs = 0;
  // Called once for each blob, in no particular order.
  std::function<int(const BLOB_INFO&)> callback;

  // Filled by the search.
  std::uint32_t blackTotal = 0;
  std::uint32_t blobCount = 0;
};

// Returns 0, the callback's stop code, ERR_OUT_OF_MEMORY, or ERR_BAD_ARGUMENT for a missing
// callback, a negative maxBlobs or a size that the rows do not have.
int FindBlobs(const RunRows16& rows, const PAGE_INFO& dims, BLOB_PARAMS& params);

// FindBlobs on all rows of a page.
int GetPageBlobs(const TavmPageStruct* page, BLOB_PARAMS& params);

}  // namespace TavIpLib
