// Writing a drawing to a file: SVG, PDF or PNG by the file's extension,
// from one paint function. The file is written whole beside the target
// under a temporary name and renamed into place, so a failed write leaves
// no file, partial or otherwise, and never disturbs an existing one; nor
// does SIGTERM, SIGINT or SIGHUP while it is written (the temporary file is
// removed before the signal takes its course). A file it replaces hands on
// its mode, and its owner and group where the process may set them. A file
// with other names (hard links), or owned by another user, is rewritten
// where it stands so that all of it stays: its old bytes are copied beside
// it first and put back should the new ones fail. A symbolic link is
// written through: the link stays, and the file it names is replaced or
// created. A FIFO or a character device is written as it stands, never
// replaced: a FIFO with no reader is refused at once, and a reader that
// takes nothing for 10 s ends the write with an error. A directory, a
// block device or a socket is refused.
#ifndef KARVELO_DRAW_SURFACE_H_
#define KARVELO_DRAW_SURFACE_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "draw/canvas.h"

namespace karvelo {

enum class DrawingFormat { svg, pdf, png };

// The format for a path's extension (".svg", ".pdf", ".png", any case).
std::optional<DrawingFormat> drawing_format(std::string_view path);

struct PageSize {
  double width_pt = 0;
  double height_pt = 0;
};

// ISO A4 portrait, 210 x 297 mm, in points.
inline constexpr PageSize kA4Portrait{595.275590551, 841.889763780};
// PNG resolution: 100 pixels per inch, unless a drawing asks for another.
inline constexpr double kPngDpi = 100;
inline constexpr double kPngPixelsPerPoint = kPngDpi / 72.0;

// The PNG size in pixels of a page at `dpi` pixels per inch.
int png_width(PageSize page, double dpi = kPngDpi);
int png_height(PageSize page, double dpi = kPngDpi);

// Why a drawing was not written, for the user: names the file and the
// cause, such as "cannot write 'x/lop.png': No such file or directory".
struct DrawingError {
  std::string message;
};

// Empty when the file was written.
using DrawingResult = std::optional<DrawingError>;

// Paints one page on a white ground and writes it to `path`. `title` goes
// into the file: the SVG's <title>, the PDF's Title. An SVG also lists every
// text painted in its <desc>.
DrawingResult write_drawing(const std::string& path, PageSize page, const std::string& title,
                            const std::function<void(Canvas&)>& paint);

// The same for `pages` pages, painted one after another by paint(canvas,
// index). Only a PDF holds more than one page: for an SVG or PNG of
// several the result is an error naming the file.
DrawingResult write_drawing_pages(const std::string& path, PageSize page, const std::string& title,
                                  int pages, const std::function<void(Canvas&, int)>& paint);
// The same, a PNG drawn at `png_dpi` pixels per inch.
DrawingResult write_drawing_pages(const std::string& path, PageSize page, const std::string& title,
                                  int pages, const std::function<void(Canvas&, int)>& paint,
                                  double png_dpi);

// Writes `bytes` to `path` as above.
DrawingResult write_file_whole(const std::string& path, std::string_view bytes);

}  // namespace karvelo

#endif  // KARVELO_DRAW_SURFACE_H_
