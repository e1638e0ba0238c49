#include "draw/surface.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace karvelo {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

DrawingError error_for(const std::string& path, const std::string& cause) {
  return {"cannot write '" + path + "': " + cause};
}

// cairo's stream writer, appending to a string.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  // The data has no terminating null, so the length decides. The closure is the string given when
  // the stream was set up.
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// One pass over the input, so the ampersands of the entities are not escaped again: "a<b&c"
// becomes "a&lt;b&amp;c".
std::string xml_escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// cairo draws text as glyph outlines; the title and the texts go in as
// <title> and <desc> right after the opening <svg> tag.
void add_svg_text(std::string& svg, const std::string& title,
                  const std::vector<std::string>& texts) {
  // Looking for the tag first passes over an XML declaration, whose own ">" comes earlier. If the
  // tag is not found the SVG stays as it is.
  const auto tag = svg.find("<svg");
  if (tag == std::string::npos) return;
  const auto end = svg.find('>', tag);
  if (end == std::string::npos) return;
  std::string desc;
  for (const std::string& t : texts)
    desc += xml_escaped(t) + "\n";
  svg.insert(end + 1, "\n<title>" + xml_escaped(title) + "</title>\n<desc>\n" + desc + "</desc>");
}

void paint_page(cairo_surface_t* surface, double scale, const std::function<void(Canvas&)>& paint,
                std::vector<std::string>& texts) {
  cairo_t* cr = cairo_create(surface);
  // Painters work in points for each format; for a PNG 72 points become 100 pixels.
  cairo_scale(cr, scale, scale);
  // A new RGB24 image starts black, and a vector page has no ground of its own.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  Canvas canvas(cr);
  paint(canvas);
  texts = canvas.texts();
  // Ends this page, so the next context on the same PDF surface begins a new one.
  cairo_show_page(cr);
  cairo_destroy(cr);
}

// The surface keeps the address of bytes and may write until it is finished, so the string must
// outlive it. The caller destroys the surface.
cairo_surface_t* vector_surface(DrawingFormat format, PageSize page, std::string& bytes,
                                const std::string& title) {
  if (format == DrawingFormat::svg) {
    return cairo_svg_surface_create_for_stream(append_bytes, &bytes, page.width_pt, page.height_pt);
  }
  cairo_surface_t* pdf =
      cairo_pdf_surface_create_for_stream(append_bytes, &bytes, page.width_pt, page.height_pt);
  // The PDF takes its title here; the SVG gets it from add_svg_text once the bytes are complete.
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "Karvelo");
  return pdf;
}

// The file's bytes, or the cairo error that stopped them.
std::optional<std::string> rendered(DrawingFormat format, PageSize page, const std::string& title,
                                    int pages, const std::function<void(Canvas&, int)>& paint,
                                    double png_dpi, std::string& cairo_error) {
  std::string bytes;
  std::vector<std::string> texts;
  const bool png = format == DrawingFormat::png;
  cairo_surface_t* surface =
      png ? cairo_image_surface_create(CAIRO_FORMAT_RGB24, png_width(page, png_dpi),
                                       png_height(page, png_dpi))
          : vector_surface(format, page, bytes, title);
  for (int i = 0; i < pages; ++i) {
    std::vector<std::string> drawn;
    paint_page(
        surface, png ? png_dpi / 72 : 1.0, [&](Canvas& canvas) { paint(canvas, i); }, drawn);
    texts.insert(texts.end(), drawn.begin(), drawn.end());
  }
  cairo_surface_flush(surface);
  if (png) cairo_surface_write_to_png_stream(surface, append_bytes, &bytes);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_error = cairo_status_to_string(status);
    return std::nullopt;
  }
  if (format == DrawingFormat::svg) add_svg_text(bytes, title, texts);
  return bytes;
}

// The longest file name a directory takes (NAME_MAX on Linux).
constexpr std::size_t kNameMax = 255;

// A name beside the target that no other writer uses, ".NAME.tmp-PID-N",
// with NAME cut short where the whole would not fit in a file name.
std::string temporary_name(const std::filesystem::path& target) {
  // The process id separates programs and the counter separates calls: process 1234 writing a.svg
  // uses ".a.svg.tmp-1234-0", then ".a.svg.tmp-1234-1".
  static std::atomic<unsigned> counter{0};
  const std::string tail = ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  std::string name = target.filename().string();
  // The 1 is for the leading dot. A tail of 11 characters such as ".tmp-1234-0" leaves 243 for the
  // name.
  name.resize(std::min(name.size(), kNameMax - 1 - tail.size()));
  std::filesystem::path tmp = target;
  tmp.replace_filename("." + name + tail);
  return tmp.string();
}

// Where a drawing goes: through a symbolic link to the file it names, as
// editors write, so the link stays and its target is replaced (a dangling
// link's target is created). A chain of links is followed; nullopt for a
// loop.
std::optional<std::filesystem::path> through_links(std::filesystem::path path) {
  namespace fs = std::filesystem;
  // The limit is what ends a loop of links; the caller then reports ELOOP.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    // symlink_status looks at the link itself. A path that does not exist is not a link either, so
    // a new file or a dangling link's target is returned here.
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path to = fs::read_symlink(path, error);
    if (error) return path;
    // A relative link counts from its own directory: out/a.svg naming ../b.svg gives out/../b.svg.
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return std::nullopt;
}

// The temporary file of a drawing being written, removed should SIGTERM,
// SIGINT or SIGHUP end the program before it is renamed into place.
constexpr std::array<int, 3> kEndingSignals = {SIGTERM, SIGINT, SIGHUP};
// A plain array, since a signal handler must not allocate or read a std::string that may be
// changing.
char g_temporary[4096];
volatile std::sig_atomic_t g_temporary_set = 0;
std::array<struct sigaction, kEndingSignals.size()> g_old_actions{};

// Uses just unlink, sigaction and raise, which POSIX allows inside a signal handler.
void remove_temporary_and_end(int signo) {
  if (g_temporary_set) unlink(g_temporary);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (kEndingSignals[i] == signo) sigaction(signo, &g_old_actions[i], nullptr);
  }
  // Delivered as the program would have had it, once this handler returns.
  raise(signo);
}

// Keeps the temporary file's name for the handler while it exists; a
// signal the program ignores (nohup) stays ignored.
class TemporaryGuard {
 public:
  explicit TemporaryGuard(const std::string& tmp) {
    // A name too long for the buffer leaves the guard idle: no handler is installed, and the
    // destructor finds nothing to restore.
    if (tmp.size() >= sizeof g_temporary) return;
    std::memcpy(g_temporary, tmp.c_str(), tmp.size() + 1);
    // Set after the name is complete and before the first handler goes in, so the handler can't
    // read half a name.
    g_temporary_set = 1;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      struct sigaction ours {};
      ours.sa_handler = remove_temporary_and_end;
      sigemptyset(&ours.sa_mask);
      sigaction(kEndingSignals[i], nullptr, &g_old_actions[i]);
      // The old action is read first without changing it. An ignored signal leaves installed_
      // false, and the destructor then passes over it.
      installed_[i] = g_old_actions[i].sa_handler != SIG_IGN &&
                      sigaction(kEndingSignals[i], &ours, nullptr) == 0;
    }
  }
  ~TemporaryGuard() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      if (installed_[i]) sigaction(kEndingSignals[i], &g_old_actions[i], nullptr);
    }
    g_temporary_set = 0;
  }
  // A copy would restore the old handlers a second time, perhaps while another guard is active.
  TemporaryGuard(const TemporaryGuard&) = delete;
  TemporaryGuard& operator=(const TemporaryGuard&) = delete;

 private:
  std::array<bool, kEndingSignals.size()> installed_{};
};

bool write_all(int fd, std::string_view bytes) {
  // write may take fewer bytes than offered, so the loop goes on with the rest. An interrupted
  // call is tried again; a count of 0 is a failure, which prevents an endless loop.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// `bytes` written over the start of `fd`, which is then cut to their length.
bool write_over(int fd, std::string_view bytes) {
  off_t at = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return ::ftruncate(fd, at) == 0;
}

// What `from` holds written over `to` (from the start, `to` cut to length).
bool copy_over(int from, int to) {
  std::array<char, 1 << 16> buffer;
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(from, buffer.data(), buffer.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w =
          ::pwrite(to, buffer.data() + done, static_cast<std::size_t>(n - done), at + done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
    at += n;
  }
  return ::ftruncate(to, at) == 0;
}

// The signals that end the program held back while a file is rewritten in
// place, so that it is never left half old and half new.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signo : kEndingSignals)
      sigaddset(&set, signo);
    held_ = pthread_sigmask(SIG_BLOCK, &set, &old_) == 0;
  }
  ~HeldSignals() {
    if (held_) pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t old_{};
  bool held_ = false;
};

// A new file: written whole under a temporary name beside the target and
// renamed into place. An old file it replaces (`old`) hands on its mode and,
// where the process may give it, its owner and group.
DrawingResult replace_whole(const std::string& path, const std::filesystem::path& target,
                            std::string_view bytes, const struct stat* old) {
  const std::string tmp = temporary_name(target);
  const TemporaryGuard guard(tmp);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return error_for(path, std::strerror(errno));
  if (old) {
    // The owner first: a change of owner clears the set-user-ID bits.
    if (::fchown(fd, old->st_uid, old->st_gid) != 0) (void)!::fchown(fd, -1, old->st_gid);
    (void)!::fchmod(fd, old->st_mode & 07777);
  }
  const bool written = write_all(fd, bytes);
  int saved = errno;
  const bool closed = ::close(fd) == 0;
  if (written && !closed) saved = errno;
  if (written && closed && std::rename(tmp.c_str(), target.c_str()) == 0) return std::nullopt;
  if (written && closed) saved = errno;
  std::remove(tmp.c_str());
  return error_for(path, std::strerror(saved));
}

// A file kept as it is, its other names (hard links), owner and mode with
// it: its old bytes copied beside it first, then the new written over it.
// Should that fail, the old bytes go back; should that fail too, the copy
// stays and the message names it.
DrawingResult rewrite_in_place(const std::string& path, const std::filesystem::path& target,
                               std::string_view bytes) {
  const HeldSignals held;
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return error_for(path, std::strerror(errno));
  const std::string copy = temporary_name(target);
  const int kept = ::open(copy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (kept < 0) {
    const int saved = errno;
    ::close(fd);
    return error_for(path, std::strerror(saved));
  }
  DrawingResult result;
  if (!copy_over(fd, kept)) {
    result = error_for(path, std::strerror(errno));
  } else if (!write_over(fd, bytes)) {
    result = error_for(path, std::strerror(errno));
    if (!copy_over(kept, fd)) {
      result->message += " (the old file is kept as '" + copy + "')";
      ::close(kept);
      ::close(fd);
      return result;
    }
  }
  ::close(kept);
  std::remove(copy.c_str());
  if (::close(fd) != 0 && !result) result = error_for(path, std::strerror(errno));
  return result;
}

// How long a FIFO's or a device's reader may take no bytes before the
// drawing is given up.
constexpr int kStalledReaderMs = 10000;

// A FIFO or a character device, written as it stands: opened without
// waiting (a FIFO with no reader is refused), each stall waited out with a
// time limit.
DrawingResult write_to_stream(const std::string& path, const std::filesystem::path& target,
                              bool fifo, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (fifo && errno == ENXIO) return error_for(path, "a FIFO with no reader");
    return error_for(path, std::strerror(errno));
  }
  DrawingResult result;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      const int polled = ::poll(&ready, 1, kStalledReaderMs);
      if (polled > 0 || (polled < 0 && errno == EINTR)) continue;
      result =
          error_for(path, polled == 0 ? "the reader took nothing for 10 s" : std::strerror(errno));
      break;
    }
    result = error_for(path, n == 0 ? "nothing written" : std::strerror(errno));
    break;
  }
  if (::close(fd) != 0 && !result) result = error_for(path, std::strerror(errno));
  return result;
}

}  // namespace

std::optional<DrawingFormat> drawing_format(std::string_view path) {
  // The last extension decides, in any case: "a.svg.PNG" is a PNG.
  const std::string ext = lower(std::filesystem::path(path).extension().string());
  if (ext == ".svg") return DrawingFormat::svg;
  if (ext == ".pdf") return DrawingFormat::pdf;
  if (ext == ".png") return DrawingFormat::png;
  return std::nullopt;
}

int png_width(PageSize page, double dpi) {
  return static_cast<int>(std::lround(page.width_pt * dpi / 72));
}

int png_height(PageSize page, double dpi) {
  return static_cast<int>(std::lround(page.height_pt * dpi / 72));
}

DrawingResult write_file_whole(const std::string& path, std::string_view bytes) {
  if (std::filesystem::path(path).filename().empty()) return error_for(path, "not a file name");
  const std::optional<std::filesystem::path> target = through_links(path);
  if (!target) return error_for(path, std::strerror(ELOOP));
  struct stat old {};
  if (::stat(target->c_str(), &old) != 0) {
    if (errno != ENOENT) return error_for(path, std::strerror(errno));
    return replace_whole(path, *target, bytes, nullptr);
  }
  if (S_ISDIR(old.st_mode)) return error_for(path, std::strerror(EISDIR));
  if (S_ISFIFO(old.st_mode)) return write_to_stream(path, *target, true, bytes);
  if (S_ISCHR(old.st_mode)) return write_to_stream(path, *target, false, bytes);
  if (!S_ISREG(old.st_mode))
    return error_for(path, "not a regular file, a FIFO or a character device");
  // A file with other names, or whose owner this process may not give a
  // new file, is rewritten where it stands.
  const bool foreign = ::geteuid() != 0 && old.st_uid != ::geteuid();
  if (old.st_nlink > 1 || foreign) return rewrite_in_place(path, *target, bytes);
  return replace_whole(path, *target, bytes, &old);
}

DrawingResult write_drawing(const std::string& path, PageSize page, const std::string& title,
                            const std::function<void(Canvas&)>& paint) {
  return write_drawing_pages(path, page, title, 1,
                             [&paint](Canvas& canvas, int) { paint(canvas); });
}

DrawingResult write_drawing_pages(const std::string& path, PageSize page, const std::string& title,
                                  int pages, const std::function<void(Canvas&, int)>& paint) {
  return write_drawing_pages(path, page, title, pages, paint, kPngDpi);
}

DrawingResult write_drawing_pages(const std::string& path, PageSize page, const std::string& title,
                                  int pages, const std::function<void(Canvas&, int)>& paint,
                                  double png_dpi) {
  const std::optional<DrawingFormat> format = drawing_format(path);
  if (!format) return error_for(path, "unknown drawing format (use .svg, .pdf or .png)");
  if (pages != 1 && format != DrawingFormat::pdf) {
    return error_for(path, "only a PDF holds several pages (use .pdf)");
  }
  std::string cairo_error;
  const std::optional<std::string> bytes =
      rendered(*format, page, title, pages, paint, png_dpi, cairo_error);
  if (!bytes) return error_for(path, cairo_error);
  return write_file_whole(path, *bytes);
}

}  // namespace karvelo
