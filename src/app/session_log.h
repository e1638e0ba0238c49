// The session log: every finished result appended to a plain UTF-8 text
// file, as the screen showed it.
//
// Each entry is a line with the local date and time and the menu item
// (" (stopped with Escape)" and the like behind it when the result was cut
// short), the result's lines, and an empty line. An entry is written with
// one write under an advisory lock, so that sessions sharing a file do not
// mix their entries, and reaches the file whole or not at all: a write that
// fails is undone (only its own bytes: never what another writer appended
// after them), and the log stops; the session goes on, and failure() tells
// what happened so it can be reported once the terminal is given back.
// The file is a regular file or a character device such as /dev/null; a
// FIFO or a socket is refused.
#ifndef KARVELO_APP_SESSION_LOG_H_
#define KARVELO_APP_SESSION_LOG_H_

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/result_log.h"

namespace karvelo {

class SessionLog : public ResultLog {
 public:
  // The moment an entry is written; the local time by default.
  using TimeSource = std::function<std::time_t()>;

  // Opens `path` for appending, creating it when it does not exist. On
  // failure gives nothing and a one-line reason in `error`.
  static std::unique_ptr<SessionLog> open(const std::string& path, std::string& error);
  ~SessionLog() override;
  SessionLog(const SessionLog&) = delete;
  SessionLog& operator=(const SessionLog&) = delete;

  void set_time_source(TimeSource source) { now_ = std::move(source); }

  // Called when an entry finds another session holding the file's lock,
  // just before it waits for it; nothing by default.
  using LockWait = std::function<void()>;
  void set_lock_wait(LockWait wait) { lock_wait_ = std::move(wait); }

  void record(int item, std::string_view remark, const std::vector<std::string>& lines) override;

  // Why the log stopped, as one line; nothing while it works.
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  SessionLog(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  int fd_;
  std::string path_;
  TimeSource now_ = [] { return std::time(nullptr); };
  LockWait lock_wait_;
  std::optional<std::string> failure_;
};

}  // namespace karvelo

#endif  // KARVELO_APP_SESSION_LOG_H_
