#include "app/session_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/menu.h"

namespace karvelo {
namespace {

std::string local_time_text(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) return "?";
  return text;
}

// A log is a regular file, or a character device such as /dev/null.
bool is_log_file(const struct stat& info) {
  return S_ISREG(info.st_mode) || S_ISCHR(info.st_mode);
}

std::string not_a_log_file(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(info.st_mode)) return "a FIFO, not a regular file";
  if (S_ISSOCK(info.st_mode)) return "a socket, not a regular file";
  return "not a regular file";
}

// Only this entry's own bytes are taken back: when the file has grown by
// more than they are (a writer that does not lock appended behind them),
// cutting it would erase that writer's entry, and the part stays.
void take_back(int fd, const struct stat& before, bool sized, std::size_t written) {
  if (written == 0 || !sized || !S_ISREG(before.st_mode)) return;
  struct stat now {};
  if (fstat(fd, &now) != 0) return;
  if (now.st_size != before.st_size + static_cast<off_t>(written)) return;
  // ftruncate's result must be used; when it fails the part stays in the
  // file and nothing more can be done: the write's failure is reported all
  // the same.
  if (ftruncate(fd, before.st_size) != 0) {
  }
}

}  // namespace

std::unique_ptr<SessionLog> SessionLog::open(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "the log needs a file name";
    return nullptr;
  }
  // A FIFO or a socket is refused before it is opened: opening a FIFO
  // waits for a reader, and a reader that leaves breaks the session's
  // writes. Opened without waiting all the same, should it turn into one
  // in between; then checked again on what was opened.
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && !is_log_file(info)) {
    error = "cannot use " + path + " as the log file: " + not_a_log_file(info);
    return nullptr;
  }
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) {
    error = "cannot open the log file " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  if (fstat(fd, &info) != 0 || !is_log_file(info)) {
    ::close(fd);
    error = "cannot use " + path + " as the log file: " + not_a_log_file(info);
    return nullptr;
  }
  // A terminal (/dev/tty, /dev/stdout) would have each entry written over
  // the calculator's own screen.
  if (isatty(fd) != 0) {
    ::close(fd);
    error = "cannot use " + path +
            " as the log file: a terminal, where the entries would be written over the screen";
    return nullptr;
  }
  // Writes wait as usual from here on (a device such as /dev/null).
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return std::unique_ptr<SessionLog>(new SessionLog(fd, path));
}

SessionLog::~SessionLog() {
  ::close(fd_);
}

void SessionLog::record(int item, std::string_view remark, const std::vector<std::string>& lines) {
  if (failure_) return;
  std::string entry = local_time_text(now_()) + "  " + menu_item_title(item);
  if (!remark.empty()) {
    entry += "  (";
    entry += remark;
    entry += ")";
  }
  entry += '\n';
  for (const std::string& line : lines) {
    entry += line;
    entry += '\n';
  }
  entry += '\n';

  // Other sessions may append to the same file: each entry is written under
  // an advisory lock (where the file system has none, without it), so that
  // entries do not interleave and the end of the file is this entry's own
  // while it is written.
  const bool locked = flock(fd_, LOCK_EX) == 0;
  // Where the entry starts, so that a write cut short can be taken back.
  struct stat info {};
  const bool sized = fstat(fd_, &info) == 0;
  std::size_t written = 0;
  while (written < entry.size()) {
    const ssize_t n = ::write(fd_, entry.data() + written, entry.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int saved = n < 0 ? errno : ENOSPC;
      take_back(fd_, info, sized, written);
      if (locked) flock(fd_, LOCK_UN);
      failure_ = "writing the log file " + path_ + " failed (" + std::strerror(saved) +
                 "); the log stopped at " + local_time_text(now_());
      return;
    }
    written += static_cast<std::size_t>(n);
  }
  if (locked) flock(fd_, LOCK_UN);
}

}  // namespace karvelo
