#include "app/session_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace karvelo {
namespace {

std::string local_time_text(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) return "?";
  return text;
}

}  // namespace

std::unique_ptr<SessionLog> SessionLog::open(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "the log needs a file name";
    return nullptr;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot open the log file " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    error = "cannot open the log file " + path + ": " + std::strerror(EISDIR);
    return nullptr;
  }
  return std::unique_ptr<SessionLog>(new SessionLog(fd, path));
}

SessionLog::~SessionLog() {
  ::close(fd_);
}

std::string SessionLog::item_title(int item) {
  switch (item) {
    case 1:
      return "1 = HO-229 TABLE";
    case 2:
      return "2 = SIGHT REDUCTION";
    case 3:
      return "3 = SIGHT REDUCTION LOP BY INTERCEPT METHOD";
    case 4:
      return "4 = Hc CORRECTION WITH d AND dsd";
    default:
      return std::to_string(item);
  }
}

void SessionLog::record(int item, std::string_view remark, const std::vector<std::string>& lines) {
  if (failure_) return;
  std::string entry = local_time_text(now_()) + "  " + item_title(item);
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

  // Where the entry starts, so that a write cut short can be taken back.
  struct stat info {};
  const bool sized = fstat(fd_, &info) == 0;
  std::size_t written = 0;
  while (written < entry.size()) {
    const ssize_t n = ::write(fd_, entry.data() + written, entry.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int saved = n < 0 ? errno : ENOSPC;
      if (written > 0 && sized && S_ISREG(info.st_mode)) {
        if (ftruncate(fd_, info.st_size) != 0) {
        }
      }
      failure_ = "writing the log file " + path_ + " failed (" + std::strerror(saved) +
                 "); the log stopped at " + local_time_text(now_());
      return;
    }
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace karvelo
