// One pass from top to bottom. Each column remembers the blob that last made it black. A run joins
// the blobs that own the columns under and beside it, provided they were black in the row above. A
// column that was not is stale and leaves its blob, and a blob without columns is complete.
#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include <tavip/framework/bridge/blobs.h>

namespace TavIpLib {
namespace {

using Tavrenna::ERR_BAD_ARGUMENT;
using Tavrenna::ERR_OUT_OF_MEMORY;

constexpr int kNoBlob = -1;
// Shorter parts that grow together are ragged edges, not the arms of a letter.
constexpr int kMinArmRows = 4;

bool IsArm(const BLOB_INFO& part) {
  return part.bottom - part.top + 1 >= kMinArmRows;
}

// The bottom stays that of `growing`, which is being extended into the current row.
BLOB_INFO Merged(BLOB_INFO growing, const BLOB_INFO& other) {
  growing.mergeCount += other.mergeCount + (IsArm(growing) && IsArm(other));
  growing.blackCount += other.blackCount;
  growing.runCount += other.runCount;
  growing.mergedBlack = growing.blackCount;
  growing.top = std::min(growing.top, other.top);
  growing.left = std::min(growing.left, other.left);
  growing.right = std::max(growing.right, other.right);
  return growing;
}

class BlobSearch {
 public:
  BlobSearch(int width, BLOB_PARAMS& params) : m_columns(width), m_params(params) {}

  bool WantsMoreRows() const {
    return !m_stopped && m_params.blobCount < static_cast<std::uint32_t>(m_params.maxBlobs);
  }

  void AddRow(int row, std::span<const std::uint16_t> transitions) {
    m_row = row;
    for (std::size_t i = 0; i < transitions.size(); i += 2) {
      const int start = transitions[i];
      const int end = transitions[i + 1];
      if (start > 0 && end < std::ssize(m_columns)) AddRun(start, end);
    }
  }

  // Reports the blobs that are still open and returns the status of the search.
  int Finish() {
    for (int x = 0; x < std::ssize(m_columns); ++x) {
      if (Owner(x) != kNoBlob) Close(x);
    }
    return m_status;
  }

 private:
  // The columns of one blob form a ring.
  struct Column {
    int owner = kNoBlob;
    int lastRow = 0;
    int previous = 0;
    int next = 0;
  };

  struct Blob {
    BLOB_INFO info;
    int columnCount = 0;
  };

  int Owner(int x) const { return m_columns[x].owner; }

  void AddRun(int start, int end) {
    m_params.blackTotal += end - start;
    for (const int x : {start - 1, start, start + 1}) CloseIfStale(x);
    OpenFirstColumn(start);

    BLOB_INFO& opened = m_blobs[Owner(start)].info;
    ++opened.runCount;
    opened.left = std::min(opened.left, start);

    for (int x = start + 1; x < end; ++x) {
      CloseIfStale(x + 1);
      m_columns[x].lastRow = m_row;
      if (Owner(x) == kNoBlob) Bridge(x, start);
    }

    BLOB_INFO& extended = m_blobs[Owner(start)].info;
    extended.bottom = m_row;
    extended.blackCount += end - start;
    extended.right = std::max(extended.right, end - 1);
  }

  void OpenFirstColumn(int x) {
    m_columns[x].lastRow = m_row;
    if (Owner(x) != kNoBlob) return;
    if (Owner(x - 1) != kNoBlob) {
      Bridge(x, x - 1);
    } else if (Owner(x + 1) != kNoBlob) {
      Join(x, x + 1);
    } else {
      StartBlob(x);
    }
  }

  void StartBlob(int x) {
    if (m_spareBlobs.empty()) {
      m_spareBlobs.push_back(static_cast<int>(m_blobs.size()));
      m_blobs.emplace_back();
    }
    const int blob = m_spareBlobs.back();
    m_spareBlobs.pop_back();
    m_blobs[blob] = {{.top = m_row, .left = x, .right = x, .bottom = m_row}, 1};
    m_columns[x] = {blob, m_row, x, x};
  }

  // Column x joins the blob of column `member`.
  void Join(int x, int member) {
    m_columns[x].owner = Owner(member);
    ++m_blobs[Owner(member)].columnCount;
    Link(x, m_columns[member].next);
    Link(member, x);
  }

  // The same, and the blob that owns the next column, if it is another, comes along.
  void Bridge(int x, int member) {
    Join(x, member);
    if (Owner(x + 1) != kNoBlob && Owner(x + 1) != Owner(x)) Merge(x, x + 1);
  }

  // Only the smaller ring changes its owner, so a page-wide blob does not make merging slow.
  void Merge(int growing, int other) {
    const Blob& first = m_blobs[Owner(growing)];
    const Blob& second = m_blobs[Owner(other)];
    const Blob merged{Merged(first.info, second.info), first.columnCount + second.columnCount};
    const int large = first.columnCount >= second.columnCount ? growing : other;
    const int small = large == growing ? other : growing;

    const int owner = Owner(large);
    m_blobs[owner] = merged;
    m_spareBlobs.push_back(Owner(small));
    for (int x = small; Owner(x) != owner; x = m_columns[x].next) m_columns[x].owner = owner;

    const int afterLarge = m_columns[large].next;
    Link(large, m_columns[small].next);
    Link(small, afterLarge);
  }

  void Link(int x, int next) {
    m_columns[x].next = next;
    m_columns[next].previous = x;
  }

  void CloseIfStale(int x) {
    if (Owner(x) != kNoBlob && m_columns[x].lastRow < m_row - 1) Close(x);
  }

  void Close(int x) {
    Column& column = m_columns[x];
    const int blob = std::exchange(column.owner, kNoBlob);
    Link(column.previous, column.next);
    if (--m_blobs[blob].columnCount > 0) return;
    Report(m_blobs[blob].info);
    m_spareBlobs.push_back(blob);
  }

  void Report(const BLOB_INFO& blob) {
    if (m_stopped) return;
    ++m_params.blobCount;
    const int answer = m_params.callback(blob);
    m_stopped = answer != kNextBlob;
    if (answer != kStopBlobSearch) m_status = answer;
  }

  std::vector<Column> m_columns;
  std::vector<Blob> m_blobs;
  std::vector<int> m_spareBlobs;
  BLOB_PARAMS& m_params;
  int m_row = 0;
  bool m_stopped = false;
  int m_status = Tavrenna::kStatusOk;
};

}  // namespace

int FindBlobs(const RunRows16& rows, const PAGE_INFO& dims, BLOB_PARAMS& params) {
  if (!params.callback || params.maxBlobs < 0) return ERR_BAD_ARGUMENT;
  if (dims.width < 0 || dims.height > rows.LineCount()) return ERR_BAD_ARGUMENT;
  if (params.maxBlobs == 0) params.maxBlobs = kDefaultMaxBlobs;
  params.blackTotal = 0;
  params.blobCount = 0;

  try {
    BlobSearch search(dims.width, params);
    for (int row = 0; row < dims.height && search.WantsMoreRows(); ++row) {
      search.AddRow(row, rows.Transitions(row));
    }
    return search.Finish();
  } catch (const std::bad_alloc&) {
    return ERR_OUT_OF_MEMORY;
  }
}

int GetPageBlobs(const TavmPageStruct* page, BLOB_PARAMS& params) {
  const PAGE_INFO info = GetPageInfo(page);
  const auto rows = GetPageRuns16(page, info.height, /*byColumns=*/false);
  return rows ? FindBlobs(*rows, info, params) : ERR_OUT_OF_MEMORY;
}

}  // namespace TavIpLib
