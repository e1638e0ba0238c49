// Where a drawing file goes: through symbolic links to the file they name,
// under the longest file names, and with no temporary file left behind when
// the program is ended by a signal while it writes. What stands at the path
// stays what it was: a file its mode, owner and other names, a FIFO or a
// device its node.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "draw/canvas.h"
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

struct stat stat_of(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// A drawing of each kind, through the one writer every command uses.
DrawingResult draw_to(const std::string& path) {
  return write_drawing(path, {200, 100}, "t", [](Canvas& c) { c.text(10, 50, "x"); });
}

TEST(DrawingPath, AReplacedFileKeepsItsModeAndOwner) {
  for (const char* name : {"sky.svg", "sky.png", "sky.pdf"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string path = dir.file(name);
    std::ofstream(path) << "old";
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // As root the file is first given to another user, who keeps it.
    const bool root = ::geteuid() == 0;
    if (root) {
      ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    }
    const struct stat before = stat_of(path);
    ASSERT_FALSE(draw_to(path));
    const struct stat after = stat_of(path);
    EXPECT_NE(read_file(path), "old");
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{name});
  }
}

TEST(DrawingPath, ALinksTargetKeepsItsMode) {
  TempDir dir;
  std::ofstream(dir.file("real.svg")) << "old";
  ASSERT_EQ(::chmod(dir.file("real.svg").c_str(), 0600), 0);
  fs::create_symlink("real.svg", dir.path() / "link.svg");
  ASSERT_FALSE(draw_to(dir.file("link.svg")));
  EXPECT_TRUE(is_link(dir.file("link.svg")));
  EXPECT_EQ(stat_of(dir.file("real.svg")).st_mode & 07777, 0600u);
  EXPECT_EQ(read_file(dir.file("real.svg")).find("<svg") != std::string::npos, true);
}

TEST(DrawingPath, AHardLinkedFileStaysOneFile) {
  TempDir dir;
  std::ofstream(dir.file("a.png")) << std::string(100000, 'o');  // longer than the drawing
  ASSERT_EQ(::chmod(dir.file("a.png").c_str(), 0604), 0);
  fs::create_hard_link(dir.path() / "a.png", dir.path() / "b.png");
  const ino_t inode = stat_of(dir.file("a.png")).st_ino;
  ASSERT_FALSE(draw_to(dir.file("a.png")));
  const struct stat after = stat_of(dir.file("b.png"));
  EXPECT_EQ(after.st_ino, inode);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  const std::string png = read_file(dir.file("b.png"));
  EXPECT_EQ(png.rfind("\x89PNG", 0), 0u);
  EXPECT_EQ(png.find("ooo"), std::string::npos) << "the old tail was left";
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.png", "b.png"}));
}

// A write that fails part way (the file size limit, in a child of its
// own) leaves the old file whole, a single file as a hard-linked one, and
// nothing beside it.
TEST(DrawingPath, AFailedWriteLeavesTheOldFile) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "hard-linked" : "single");
    TempDir dir;
    const std::string path = dir.file("p.pdf");
    const std::string old(3000, 'o');
    std::ofstream(path) << old;
    if (linked) fs::create_hard_link(path, dir.path() / "q.pdf");
    const pid_t pid = fork();
    if (pid == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{8000, 8000};
      setrlimit(RLIMIT_FSIZE, &limit);
      const DrawingResult r = write_file_whole(path, std::string(20000, 'n'));
      _exit(r && r->message.find("File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail so";
    EXPECT_EQ(read_file(path), old);
    EXPECT_EQ(stat_of(path).st_nlink, linked ? 2u : 1u);
    EXPECT_EQ(dir.entries(), linked ? (std::vector<std::string>{"p.pdf", "q.pdf"})
                                    : std::vector<std::string>{"p.pdf"});
  }
}

TEST(DrawingPath, AFifoIsWrittenAsItStandsAndNeverWaitedOn) {
  TempDir dir;
  const std::string fifo = dir.file("pipe.svg");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0620), 0);
  ASSERT_EQ(::chmod(fifo.c_str(), 0620), 0);
  fs::create_symlink("pipe.svg", dir.path() / "link.svg");
  // With no reader: refused at once, with one line.
  for (const char* name : {"pipe.svg", "link.svg"}) {
    const DrawingResult r = draw_to(dir.file(name));
    ASSERT_TRUE(r) << name;
    EXPECT_EQ(r->message, "cannot write '" + dir.file(name) + "': a FIFO with no reader");
  }
  EXPECT_TRUE(S_ISFIFO(stat_of(fifo).st_mode));
  // With a reader: the drawing goes down the FIFO, which stays one.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_FALSE(write_file_whole(dir.file("link.svg"), "<svg/>"));
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 6);
  EXPECT_STREQ(got, "<svg/>");
  ::close(reader);
  const struct stat after = stat_of(fifo);
  EXPECT_TRUE(S_ISFIFO(after.st_mode));
  EXPECT_EQ(after.st_mode & 07777, 0620u);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"link.svg", "pipe.svg"}));
}

// The devices are nodes made in the test's own directory where the test
// may make them (as root), so that a writer that replaced them could harm
// nothing else: the null device, and a block device no driver claims (the
// numbers kept for local use). Otherwise the null device itself, which a
// process without root cannot replace.
TEST(DrawingPath, ADeviceIsNeverReplaced) {
  TempDir dir;
  const bool root = ::geteuid() == 0;
  const std::string null = root ? dir.file("null") : "/dev/null";
  if (root) {
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  }
  fs::create_symlink(null, dir.path() / "null.png");
  ASSERT_FALSE(draw_to(dir.file("null.png")));
  EXPECT_TRUE(S_ISCHR(stat_of(null).st_mode));
  EXPECT_TRUE(is_link(dir.file("null.png")));
  if (!root) GTEST_SKIP() << "a block device node needs root";
  const std::string node = dir.file("disk.svg");
  ASSERT_EQ(::mknod(node.c_str(), S_IFBLK | 0600, makedev(240, 240)), 0);
  const DrawingResult r = draw_to(node);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->message.rfind("cannot write '" + node + "': ", 0), 0u) << r->message;
  EXPECT_TRUE(S_ISBLK(stat_of(node).st_mode));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"disk.svg", "null", "null.png"}));
}

// The child writes a drawing larger than the file-size limit it set
// itself. The write that meets the limit raises SIGXFSZ, whose handler
// tells the parent through a pipe and waits there, inside the write, with
// the temporary file open. The parent then sends the signal: the child must
// end by it and leave no temporary file.
int g_in_the_act = -1;

void report_and_wait(int) {
  const char byte = 'w';
  if (::write(g_in_the_act, &byte, 1) < 0) {
  }
  for (;;)
    ::pause();
}

TEST(DrawingPath, ASignalWhileWritingLeavesNoTemporaryFile) {
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signo));
    TempDir dir;
    const std::string target = dir.file("p.png");
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(pipe_fds[0]);
      g_in_the_act = pipe_fds[1];
      signal(signo, SIG_DFL);
      signal(SIGXFSZ, report_and_wait);
      rlimit small{};
      getrlimit(RLIMIT_FSIZE, &small);
      small.rlim_cur = std::min<rlim_t>(small.rlim_max, 1 << 16);
      if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(3);
      const std::string bytes(std::size_t{1} << 20, 'x');
      _exit(write_file_whole(target, bytes) ? 1 : 0);
    }
    ::close(pipe_fds[1]);
    char byte = 0;
    const ssize_t got = ::read(pipe_fds[0], &byte, 1);
    ::close(pipe_fds[0]);
    const std::vector<std::string> during = dir.entries();
    if (got == 1) kill(pid, signo);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_EQ(got, 1) << "the child never met the limit; it ended with status " << status;
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0].rfind(".p.png.tmp-", 0), 0u) << during[0];
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signo);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{}) << "left behind";
  }
}

}  // namespace
}  // namespace karvelo
