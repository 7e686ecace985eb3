/*
 * Trims, lower-cases and splits text. Trim and Split copy no characters: their views point into
 * the caller's text, which must outlive them.
 */
#include <tavip/platform/runtime/text.h>

namespace Tavrenna {

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (char& letter : lower) {
    // Bytes of multi-byte UTF-8 characters fall outside this range and stay unchanged.
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  }
  return lower;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  std::size_t start = text.find_first_not_of(separators);
  while (start != text.npos) {
    const std::size_t end = text.find_first_of(separators, start);
    pieces.push_back(text.substr(start, end - start));
    // After the last piece `end` may be npos; the search then finds nothing and the loop ends.
    start = text.find_first_not_of(separators, end);
  }
  return pieces;
}

}  // namespace Tavrenna
