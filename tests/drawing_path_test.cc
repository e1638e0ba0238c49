// Where a drawing file goes: through symbolic links to the file they name,
// under the longest file names, and with no temporary file left behind when
// the program is ended by a signal while it writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "draw/surface.h"
#include "drawing_files.h"

namespace karvelo {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;

bool is_link(const std::string& path) {
  return fs::is_symlink(fs::symlink_status(path));
}

TEST(DrawingPath, ASymbolicLinkIsWrittenThrough) {
  TempDir dir;
  fs::create_directory(dir.path() / "sheets");
  std::ofstream(dir.file("sheets/lop.svg")) << "old";
  // A link to a file, a link to that link, and a relative link from
  // another directory.
  fs::create_symlink(dir.file("sheets/lop.svg"), dir.path() / "lop.svg");
  fs::create_symlink("lop.svg", dir.path() / "again.svg");
  fs::create_directory(dir.path() / "elsewhere");
  fs::create_symlink("../sheets/lop.svg", dir.path() / "elsewhere" / "rel.svg");
  for (const char* link : {"lop.svg", "again.svg", "elsewhere/rel.svg"}) {
    SCOPED_TRACE(link);
    ASSERT_FALSE(write_file_whole(dir.file(link), link));
    EXPECT_TRUE(is_link(dir.file(link)));
    EXPECT_EQ(read_file(dir.file("sheets/lop.svg")), link);
  }
  EXPECT_EQ(dir.entries(),
            (std::vector<std::string>{"again.svg", "elsewhere", "lop.svg", "sheets"}));
}

TEST(DrawingPath, ADanglingLinkGetsItsTargetCreated) {
  TempDir dir;
  fs::create_symlink("made.png", dir.path() / "link.png");
  ASSERT_FALSE(write_file_whole(dir.file("link.png"), "new"));
  EXPECT_TRUE(is_link(dir.file("link.png")));
  EXPECT_EQ(read_file(dir.file("made.png")), "new");
}

TEST(DrawingPath, ALinkLoopFailsAndLeavesNothing) {
  TempDir dir;
  fs::create_symlink("b.pdf", dir.path() / "a.pdf");
  fs::create_symlink("a.pdf", dir.path() / "b.pdf");
  const DrawingResult result = write_file_whole(dir.file("a.pdf"), "new");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->message.rfind("cannot write '" + dir.file("a.pdf") + "': ", 0), 0u)
      << result->message;
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.pdf", "b.pdf"}));
}

TEST(DrawingPath, TheLongestFileNamesAreWritten) {
  for (std::size_t length : {200u, 250u, 254u, 255u}) {
    SCOPED_TRACE(length);
    TempDir dir;
    const std::string name = std::string(length - 4, 'p') + ".png";
    ASSERT_FALSE(write_file_whole(dir.file(name), "png"));
    EXPECT_EQ(read_file(dir.file(name)), "png");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{name});
  }
}

// The child writes a large drawing; as soon as its temporary file shows,
// it gets the signal. It must end by that signal and leave no temporary
// file. A child that renamed its file before the signal came proves
// nothing, and is tried again.
TEST(DrawingPath, ASignalWhileWritingLeavesNoTemporaryFile) {
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signo));
    bool caught_in_the_act = false;
    for (int attempt = 0; attempt < 8 && !caught_in_the_act; ++attempt) {
      TempDir dir;
      const std::string target = dir.file("p.png");
      const pid_t pid = fork();
      if (pid == 0) {
        const std::string bytes(std::size_t{96} << 20, 'x');
        _exit(write_file_whole(target, bytes) ? 1 : 0);
      }
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      bool seen = false;
      while (!seen && std::chrono::steady_clock::now() < end) {
        for (const std::string& entry : dir.entries())
          seen = seen || entry.rfind(".p.png.tmp-", 0) == 0;
        if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      kill(pid, signo);
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(seen) << "the temporary file never showed";
      if (WIFEXITED(status)) continue;  // finished first
      caught_in_the_act = true;
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), signo);
      EXPECT_EQ(dir.entries(), std::vector<std::string>{}) << "left behind";
    }
    EXPECT_TRUE(caught_in_the_act) << "every child finished before its signal";
  }
}

}  // namespace
}  // namespace karvelo
