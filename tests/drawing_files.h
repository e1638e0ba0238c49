// Drawings written to files in tests and read back: a scratch directory
// and what an XML parse of an SVG finds.
#ifndef KARVELO_TESTS_DRAWING_FILES_H_
#define KARVELO_TESTS_DRAWING_FILES_H_

#include <filesystem>
#include <string>
#include <vector>

namespace karvelo::testing {

// A fresh directory, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }
  // The names in it, sorted.
  std::vector<std::string> entries() const;

 private:
  std::filesystem::path path_;
};

std::string read_file(const std::string& path);

// What an XML parse of an SVG gives: the root element and the text of its
// <title> and <desc>.
struct SvgText {
  bool well_formed = false;
  std::string root, title, desc;
  std::string current;  // element whose text is being collected
};

SvgText parse_svg(const std::string& bytes);

// The lines of `text`, without their newlines.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace karvelo::testing

#endif  // KARVELO_TESTS_DRAWING_FILES_H_
