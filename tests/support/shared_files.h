// Several writers, processes or threads, that add pages to one TIFF file and load from it at once.
#pragma once

#include <string>
#include <vector>

#include "support/kit_pictures.h"

namespace TavIpTest {

// Page `number`: its first row spells the number, and its other rows follow from it.
PixelGrid NumberedPage(int number);

// The number of a whole NumberedPage, or -1 for any other page.
int NumberOfPage(const PixelGrid& page);

// What a writer saw. The codes are those of failed calls.
struct WriterLog {
  std::vector<int> appended;      // the numbers of the pages whose append returned 0, in order
  std::vector<int> appendErrors;  // the results of the others
  std::vector<int> loadErrors;    // loads that gave neither a whole page nor kErrNoSuchPage
};

// Appends the pages numbered from `first` to one before `end`, each in a coding of its own. After
// each it loads the last page that the file holds, and the two after that, which other writers
// may be adding at that moment.
WriterLog AppendAndLoad(const std::string& path, int first, int end);

// Loads every page of the file and expects it to hold the pages that the writers appended, each
// once, and those of each writer in the order that it appended them.
void ExpectFileHoldsWhatWasAppended(const std::string& path, const std::vector<WriterLog>& logs);

}  // namespace TavIpTest
