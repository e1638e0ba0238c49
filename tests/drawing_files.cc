/*
 * Gives tests a scratch directory and ways to examine what was written there. Bytes from read_file
 * can go to parse_svg, whose expat handlers fill one SvgText as the parse runs, or to lines_of.
 */
#include "drawing_files.h"

#include <expat.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace karvelo::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp writes the generated name over the X's in place, so it needs a modifiable buffer.
  std::string pattern = (fs::temp_directory_path() / "karvelo-draw-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp";
  path_ = pattern;
}

TempDir::~TempDir() {
  fs::remove_all(path_);
}

std::vector<std::string> TempDir::entries() const {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(path_))
    names.push_back(e.path().filename().string());
  // directory_iterator gives no fixed order, so sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SvgText parse_svg(const std::string& bytes) {
  SvgText svg;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &svg);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char**) {
        auto* s = static_cast<SvgText*>(data);
        if (s->root.empty()) s->root = name;
        s->current = name;
      },
      [](void* data, const XML_Char*) { static_cast<SvgText*>(data)->current.clear(); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto* s = static_cast<SvgText*>(data);
    // expat may hand over one run of text in several calls, so the pieces are appended.
    if (s->current == "title") s->title.append(text, static_cast<std::size_t>(length));
    if (s->current == "desc") s->desc.append(text, static_cast<std::size_t>(length));
  });
  // The final 1 marks the input as complete, so an element left open fails the parse.
  svg.well_formed =
      XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return svg;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // "a\n\nb\n" gives "a", "" and "b", with no empty line after the last newline.
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

}  // namespace karvelo::testing
