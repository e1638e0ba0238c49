// The session log against files that are not plain files and against other
// writers of the same file: a FIFO is refused at once, whether or not a
// reader waits on it; an entry waits for another session's lock; and a
// write cut short takes back only its own bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/session_log.h"

namespace karvelo {
namespace {

namespace fs = std::filesystem;

class LogSharingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "karvelo-log-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
};

// Runs `body` in a child process and gives its exit status, or -1 when it
// has not ended within the time (it is then killed). The time is a bound
// for a child that hangs, far beyond what a working one takes.
int in_child(const std::function<int()>& body, std::chrono::milliseconds within) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  pollfd event{ended, POLLIN, 0};
  if (ended < 0 || poll(&event, 1, static_cast<int>(within.count())) != 1) kill(pid, SIGKILL);
  if (ended >= 0) ::close(ended);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(LogSharingTest, AFifoIsRefusedAtOnceWithOrWithoutAReader) {
  const std::string fifo = path("f");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "a reader waits" : "no reader");
    const int reading = reader ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    // 0: refused with one line naming the file; 1: opened; 2: a bad message.
    const int status = in_child(
        [&] {
          std::string error;
          if (SessionLog::open(fifo, error)) return 1;
          return error.find(fifo) != std::string::npos && error.find('\n') == std::string::npos ? 0
                                                                                                : 2;
        },
        std::chrono::seconds(60));
    EXPECT_EQ(status, 0) << "-1: open() waited for a reader";
    if (reading >= 0) ::close(reading);
  }
}

TEST_F(LogSharingTest, DevNullIsStillALog) {
  std::string error;
  EXPECT_TRUE(SessionLog::open("/dev/null", error)) << error;
}

// An entry waits while another session holds the file's lock, and lands
// after what that session appended.
TEST_F(LogSharingTest, AnEntryWaitsForTheOtherSessionsLock) {
  const std::string file = path("shared.log");
  std::string error;
  auto log = SessionLog::open(file, error);
  ASSERT_TRUE(log) << error;
  const int other = ::open(file.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  std::promise<void> waiting;
  log->set_lock_wait([&] { waiting.set_value(); });
  std::thread writer([&] { log->record(4, "", {"ours"}); });
  EXPECT_EQ(waiting.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready)
      << "the entry did not wait for the lock";
  EXPECT_EQ(contents(file), "") << "written while the other session held the lock";
  const std::string theirs = "theirs\n\n";
  ASSERT_EQ(::write(other, theirs.data(), theirs.size()), static_cast<ssize_t>(theirs.size()));
  flock(other, LOCK_UN);
  writer.join();
  ::close(other);
  const std::string text = contents(file);
  EXPECT_EQ(text.substr(0, theirs.size()), theirs);
  EXPECT_NE(text.find("4 = Hc CORRECTION WITH d AND dsd\nours\n\n"), std::string::npos) << text;
  EXPECT_FALSE(log->failure());
}

// The file-size limit cuts an entry short; the next write fails with EFBIG
// and raises SIGXFSZ, whose handler plays a writer that takes no lock and
// appends a complete entry right then. The rollback must leave it.
std::string g_other_file;
const char kOtherEntry[] = "the other session's entry\n\n";

void append_other_entry(int) {
  rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &unlimited);
  const int fd = ::open(g_other_file.c_str(), O_WRONLY | O_APPEND);
  if (fd < 0) return;
  if (::write(fd, kOtherEntry, sizeof kOtherEntry - 1) < 0) {
  }
  ::close(fd);
}

TEST_F(LogSharingTest, ARollbackKeepsWhatAnotherWriterAppended) {
  const std::string file = path("shared.log");
  g_other_file = file;
  const std::string before(4000, 'x');
  {
    std::ofstream out(file, std::ios::binary);
    out << before;
  }
  const int status = in_child(
      [&] {
        std::string error;
        auto log = SessionLog::open(file, error);
        if (!log) return 3;
        signal(SIGXFSZ, append_other_entry);
        rlimit small{4100, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 4;
        const std::vector<std::string> lines(20, std::string(40, 'y'));
        log->record(2, "", lines);
        return log->failure() ? 0 : 5;
      },
      std::chrono::seconds(60));
  ASSERT_EQ(status, 0);
  const std::string text = contents(file);
  EXPECT_EQ(text.substr(0, before.size()), before);
  EXPECT_NE(text.find(kOtherEntry), std::string::npos)
      << "the other entry was erased; the file holds " << text.size() << " bytes";
}

// Without another writer, a write cut short is still taken back whole.
TEST_F(LogSharingTest, ARollbackAloneRestoresTheFile) {
  const std::string file = path("alone.log");
  const std::string before(4000, 'x');
  {
    std::ofstream out(file, std::ios::binary);
    out << before;
  }
  const int status = in_child(
      [&] {
        std::string error;
        auto log = SessionLog::open(file, error);
        if (!log) return 3;
        signal(SIGXFSZ, SIG_IGN);
        rlimit small{4100, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 4;
        log->record(2, "", std::vector<std::string>(20, std::string(40, 'y')));
        return log->failure() ? 0 : 5;
      },
      std::chrono::seconds(60));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(contents(file), before);
}

}  // namespace
}  // namespace karvelo
