// Runs filters, given by name or in XML profiles, on every page of a file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <tavip/tavip.h>

#include "page_files.h"

namespace {

using namespace Examples;
using namespace Tavrenna::TavIp;

// Builds a chain of filters from the command line, sends every page of the input through it and
// prints the results to standard output. Run creates all the filters before it opens the reader
// and the writer, so a mistyped name costs no work on the pages. Process then reads, filters,
// writes and prints page by page, and commits the output after the last one. Failures travel as
// exceptions to main, which reports them in one line and returns 1.
constexpr char kUsage[] = "usage: process_page [--dpi N] INPUT OUTPUT [PROFILE.xml | FILTER]...";
constexpr int kHighestDpi = 32767;

// Adds up the time that one kind of work takes.
class Stopwatch {
 public:
  template <typename Work>
  auto Time(Work work) {
    // The destructor of `lap` adds the time once the result of `work` is made, so the result can
    // be returned directly and work that throws is counted too.
    const Lap lap{m_total};
    return work();
  }

  double Milliseconds() const { return m_total.count(); }

 private:
  using Duration = std::chrono::duration<double, std::milli>;

  struct Lap {
    ~Lap() { total += std::chrono::steady_clock::now() - start; }

    Duration& total;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  };

  Duration m_total{};
};

std::shared_ptr<TavIpFilter> LoadProfile(const std::string& path) {
  // Outside the try block, because ReadFile already names the file in its message.
  const std::string xml = ReadFile(path);
  try {
    return Serialization::FromXml(xml);
  } catch (const Tavrenna::Exception& failure) {
    throw std::runtime_error(path + ": " + failure.what());
  }
}

std::shared_ptr<TavIpFilter> MakeFilter(const std::string& nameOrProfile) {
  // Names come first. Anything else with a dot or a slash, such as "my.xml", is taken for a
  // profile, and the rest gets the list of filters.
  if (auto filter = TavIpFilter::CreateFilter(nameOrProfile)) return filter;
  if (nameOrProfile.find_first_of("./") != std::string::npos) return LoadProfile(nameOrProfile);

  std::string message = "no filter is called " + nameOrProfile + "; the filters are";
  for (const std::string& name : TavIpFilter::GetAvailableFilters()) message += " " + name;
  throw std::runtime_error(message);
}

// A profile's filters are shown like those that were named directly.
void Print(const FilterResults& results) {
  for (const auto& [filter, result] : results) {
    if (result->Contains("ResultsList")) {
      Print(result->Get<FilterResults>("ResultsList"));
    } else {
      std::cout << filter->GetName() << '\n' << result->ToString() << '\n';
    }
  }
}

void Process(PageReader& input, TavIpFilterProcessor& processor, PageWriter& output) {
  Stopwatch reading, filtering, writing;
  while (const auto page = reading.Time([&] { return input.Next(); })) {
    const TavIpImageResult result = filtering.Time([&] { return processor.Run(*page); });
    // When the result holds no image, the page is written as it was read.
    writing.Time([&] { output.Add(result.GetImage() ? *result.GetImage() : *page); });
    Print(result.GetResults());
  }
  // An exception before this point skips the commit, and the writer's destructor removes the
  // unfinished file.
  writing.Time([&] { output.Commit(); });
  std::fprintf(stderr, "read %.1f ms, filters %.1f ms, write %.1f ms\n", reading.Milliseconds(),
               filtering.Milliseconds(), writing.Milliseconds());
}

void Run(std::span<const std::string> arguments) {
  int dpi = kDefaultDpi;
  if (arguments.size() >= 2 && arguments[0] == "--dpi") {
    // Text that is no number becomes 0, which the range check turns down with the same message.
    dpi = Tavrenna::ParseInteger(arguments[1]).value_or(0);
    if (dpi < 1 || dpi > kHighestDpi)
      throw std::runtime_error("--dpi takes a number from 1 to 32767");
    arguments = arguments.subspan(2);
  }
  if (arguments.size() < 2) throw std::runtime_error(kUsage);

  TavIpFilterProcessor processor;
  // Filters are added in the order given. Without any, the list stays empty.
  for (const std::string& step : arguments.subspan(2))
    processor.GetFilterList().Add(MakeFilter(step));
  PageReader input(arguments[0], dpi);
  PageWriter output(arguments[1]);
  Process(input, processor, output);
}

// The failure followed by what caused it.
std::string Describe(const std::exception& failure) {
  const std::string text = failure.what();
  const auto* withCause = dynamic_cast<const Tavrenna::Exception*>(&failure);
  if (!withCause || !withCause->GetInnerException()) return text;
  try {
    // Rethrowing is the way to look inside an exception_ptr. Describe calls itself on the cause,
    // so a chain of causes is written out to its end, and a cause of a foreign type adds nothing.
    std::rethrow_exception(withCause->GetInnerException());
  } catch (const std::exception& cause) {
    return text + " " + Describe(cause);
  } catch (...) {
    return text;
  }
}

void Report(std::string problem) {
  std::ranges::replace(problem, '\n', ' ');
  std::cerr << "process_page: " << problem << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Run(std::vector<std::string>(argv + 1, argv + argc));
    return 0;
  } catch (const TavFilterException& failure) {
    // This handler has to stand before the general one, which would also match and lose the
    // filter's name.
    Report(failure.GetFilterName() + ": " + Describe(failure));
  } catch (const std::exception& failure) {
    Report(Describe(failure));
  }
  return 1;
}
