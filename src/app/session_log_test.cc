// The session log: the entries of a whole session against the screens the
// session showed, and the log's handling of files it cannot open or write.
#include "app/session_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/menu.h"
#include "fake_terminal.h"

namespace karvelo {
namespace {

using testing::FakeTerminal;
namespace fs = std::filesystem;

// Read in binary so that the bytes compare exactly, degree signs included. A missing file and an
// empty one both give an empty string.
std::string contents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A directory of its own for each test, removed afterwards.
class SessionLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "karvelo-log-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a string of its own to
    // change. When it fails, the assertion leaves SetUp before dir_ is set.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// One logged result as read back: the heading from the item number on, without the time, and the
// lines without the empty one that closes the entry.
struct Entry {
  std::string heading;
  std::vector<std::string> lines;
};

// The two spaces before the item are those record() puts behind the time. The only group starts at
// the item number, so a remark such as "(stopped with Escape)" stays part of the heading while the
// time, which varies, is dropped.
const std::regex kHeading(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d  (\d = .*)$)");

// The entries of a log: each a heading line, its lines, an empty line.
std::vector<Entry> entries_of(const std::string& text) {
  std::vector<Entry> entries;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_match(line, m, kHeading)) {
      entries.push_back({m[1], {}});
    } else if (!entries.empty()) {
      // Empty lines are kept here too, since a result may have some of its own; only the last one
      // is the entry's end, taken off below.
      entries.back().lines.push_back(line);
    } else {
      ADD_FAILURE() << "a line before the first heading: " << line;
    }
  }
  for (Entry& e : entries) {
    EXPECT_FALSE(e.lines.empty()) << e.heading;
    if (e.lines.empty()) continue;
    EXPECT_EQ(e.lines.back(), "") << e.heading;  // every entry ends with an empty line
    e.lines.pop_back();
  }
  return entries;
}

// The screen above its cursor's row, without empty rows at either end.
std::vector<std::string> screen_lines(const Screen& s) {
  // The cursor's row is left out because it holds the closing prompt, which is not logged. For the
  // single sight the cursor is on row 8, so last starts at 7, drops to 6 over the empty row, and
  // six lines result, the empty rows 2 and 3 among them.
  int first = 1, last = s.cursor_row() - 1;
  while (first <= last && s.row(first).empty())
    ++first;
  while (last >= first && s.row(last).empty())
    --last;
  std::vector<std::string> lines;
  for (int r = first; r <= last; ++r)
    lines.push_back(s.row(r));
  return lines;
}

// The declination fills the first three columns of a table row with a space behind it: " 15   49
// 18.2" gives 15. The crossing line has a dash in the fourth column and gives -1, as does any line
// of three characters or fewer.
int declination(const std::string& line) {
  return line.size() > 3 && line[3] == ' ' ? std::atoi(line.substr(0, 3).c_str()) : -1;
}

std::vector<Entry> run_logged(FakeTerminal& term, const std::string& file) {
  std::string error;
  auto log = SessionLog::open(file, error);
  EXPECT_TRUE(log) << error;
  // A function that returns a value cannot use ASSERT_TRUE, so the failed open is reported above
  // and the run skipped here.
  if (!log) return {};
  // The exit status is not checked, because most scripts here run out of keys at the menu instead
  // of choosing item 9.
  run_program(term, log.get());
  EXPECT_FALSE(log->failure());
  // The file can be read while the log is still open: record() hands each entry straight to
  // write() and holds nothing back.
  return entries_of(contents(file));
}

TEST_F(SessionLogTest, DefaultItemsOneToFourAreLoggedAsTheScreensShowThem) {
  FakeTerminal term;
  // The first Enter confirms the menu choice and the other six accept the defaults. Each look
  // comes before the key that closes the result, while the screen still shows it.
  term.type("1\r\r\r\r\r\r\r").look().type("\r");
  term.type("2\r\r\r\r\r\r\r\r\r").look().type("y");
  term.type("3\r" + std::string(14, '\r')).look().type("y");
  term.type("4\r\r\r\r").look().type("\r");
  term.type("9\r");
  const std::vector<Entry> entries = run_logged(term, path("session.log"));
  ASSERT_EQ(entries.size(), 4u);
  ASSERT_EQ(term.looks().size(), 4u);

  const Entry& page = entries[0];
  const Screen& page_end = term.looks()[0];
  EXPECT_EQ(page.heading, "1 = HO-229 TABLE");
  // Three header lines, then one row for each declination from 0 to 90, so declination d is at
  // index 3 + d.
  ASSERT_EQ(page.lines.size(), 3u + 91u);
  for (int r = 1; r <= 3; ++r)
    EXPECT_EQ(page.lines[r - 1], page_end.row(r));
  for (int d = 0; d <= 90; ++d)
    EXPECT_EQ(declination(page.lines[3 + d]), d) << page.lines[3 + d];
  EXPECT_EQ(page.lines[3 + 15], " 15   49 18.2  +29.9   103.6");
  // Screen row 4 holds declination 72, at index 75, and row 22 holds 90, at index 93, the last
  // line. The earlier rows have scrolled away and are in the log alone.
  for (int r = 4; r <= 22; ++r)  // the rows still on the screen, 72 to 90
    EXPECT_EQ(page.lines[3 + 72 + r - 4], page_end.row(r));

  const std::vector<std::string> sight = {
      " LAT = 30°33' N,  DEC = 15°22' N,  LHA = 319°27',  SAME NAME",
      "",
      "",
      " Hc =  49°58.0'",
      " Z  =N103.0°E",
      " Zn = 103.0°",
  };
  EXPECT_EQ(entries[1].heading, "2 = SIGHT REDUCTION");
  EXPECT_EQ(entries[1].lines, sight);
  EXPECT_EQ(entries[1].lines, screen_lines(term.looks()[1]));

  EXPECT_EQ(entries[2].heading, "3 = SIGHT REDUCTION LOP BY INTERCEPT METHOD");
  EXPECT_EQ(entries[2].lines, screen_lines(term.looks()[2]));
  ASSERT_EQ(entries[2].lines.size(), 19u);
  EXPECT_EQ(entries[2].lines[13],
            " Intercept = -30.7 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon");

  EXPECT_EQ(entries[3].heading, "4 = Hc CORRECTION WITH d AND dsd");
  EXPECT_EQ(entries[3].lines, screen_lines(term.looks()[3]));
  ASSERT_EQ(entries[3].lines.size(), 9u);
  EXPECT_EQ(entries[3].lines[6], "d CORRECTION     =  10.96 MINUTES");
  EXPECT_EQ(entries[3].lines[8], "TOTAL CORRECTION =  11.07 MINUTES TO Hc");
}

TEST_F(SessionLogTest, APageStoppedWithEscapeIsMarked) {
  FakeTerminal term;
  // Rows come 0.2 seconds apart, so a key typed at 0.7 is read after the row for declination 3.
  // That makes four rows, 0 to 3, below the three header lines.
  term.type("1\r\r\r\r\r\r\r").type_at(0.2 * 3 + 0.1, "\x1b").type("\r");
  const std::vector<Entry> entries = run_logged(term, path("stopped.log"));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].heading, "1 = HO-229 TABLE  (stopped with Escape)");
  ASSERT_EQ(entries[0].lines.size(), 3u + 4u);
  EXPECT_EQ(declination(entries[0].lines.back()), 3);
}

TEST_F(SessionLogTest, ACrossingPageLogsTheCrossingAndTheStatusLine) {
  FakeTerminal term;
  term.type("1\r31\r0\rC\r41\r0\rY\r").type("\r");
  const std::vector<Entry> entries = run_logged(term, path("crossing.log"));
  ASSERT_EQ(entries.size(), 1u);
  const std::vector<std::string>& lines = entries[0].lines;
  // The two extra lines are the crossing line, between declinations 51 and 52, and the status line
  // at the end. From 52 on, declination d is therefore at index 3 + d + 1.
  ASSERT_EQ(lines.size(), 3u + 91u + 2u);
  EXPECT_EQ(lines[0], " LAT = 31°00',  LHA =  41°00', 319°00',  CONTRARY NAME");
  EXPECT_EQ(lines[3 + 51], " 51    0 23.6  -49.6   155.6");
  EXPECT_EQ(lines[3 + 52], "----- USE SAME NAME BELOW -----");
  EXPECT_EQ(lines[3 + 53], " 52    0 26.0  +49.6    23.8");
  EXPECT_EQ(declination(lines[3 + 91]), 90);
  EXPECT_EQ(lines.back(), " LAT = 31°00',  LHA = 139°00', 221°00', SAME NAME");
}

// The log holds the lines the screen showed before Escape, the status
// line standing below them last, as on the screen.
TEST_F(SessionLogTest, APageStoppedPastItsCrossingLogsWhatItShowed) {
  FakeTerminal term;
  term.type("1\r31\r0\rC\r41\r0\rY\r").type_at(0.2 * 53 + 0.1, "\x1b").type("\r");
  const std::vector<Entry> entries = run_logged(term, path("stopped-crossing.log"));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].heading, "1 = HO-229 TABLE  (stopped with Escape)");
  const std::vector<std::string>& lines = entries[0].lines;
  // Three header lines, the 52 rows from 0 to 51, the crossing line, the rows for 52 and 53, and
  // the status line: 59 in all. The crossing line takes no time of its own, so Escape at 10.7
  // seconds still follows row 53.
  ASSERT_EQ(lines.size(), 3u + 52u + 1u + 2u + 1u);
  EXPECT_EQ(lines[3 + 52], "----- USE SAME NAME BELOW -----");
  EXPECT_EQ(declination(lines[3 + 54]), 53);
  EXPECT_EQ(lines.back(), " LAT = 31°00',  LHA = 139°00', 221°00', SAME NAME");
}

TEST_F(SessionLogTest, AppendsToWhatTheFileHolds) {
  const std::string file = path("old.log");
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the log opens it.
  std::ofstream(file) << "kept\n";
  std::string error;
  auto log = SessionLog::open(file, error);
  ASSERT_TRUE(log) << error;
  // A fixed moment still prints differently in each time zone, so the heading is matched by its
  // form and its time is not compared.
  log->set_time_source([] { return std::time_t{0}; });
  log->record(4, "", {"a", "b°"});
  const std::string text = contents(file);
  EXPECT_EQ(text.substr(0, 5), "kept\n");
  const std::vector<Entry> entries = entries_of(text.substr(5));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].lines, (std::vector<std::string>{"a", "b°"}));
}

TEST_F(SessionLogTest, APathThatCannotBeOpenedGivesOneLineAndNoLog) {
  // Each path fails at a different step of open(): the missing directory when the file is opened,
  // the existing directory at the check of its type, and the empty name before either. The last
  // has no path to show in its message.
  for (const std::string& bad : {path("missing/dir/x.log"), dir_.string(), std::string()}) {
    std::string error;
    EXPECT_FALSE(SessionLog::open(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    if (!bad.empty()) {
      EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
  }
}

// A terminal is a character device too, but the entries written to it
// would land on the calculator's own screen (--log /dev/stdout garbled
// it): refused as the log.
TEST_F(SessionLogTest, ATerminalIsNoLog) {
  // O_NOCTTY keeps the new terminal from becoming the test process's controlling terminal. The
  // other end can be opened only after grantpt and unlockpt, and the master stays open until the
  // checks are done.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string terminal = ptsname(master);
  std::string error;
  EXPECT_FALSE(SessionLog::open(terminal, error));
  EXPECT_NE(error.find("a terminal"), std::string::npos) << error;
  EXPECT_NE(error.find(terminal), std::string::npos) << error;
  std::string none;
  // The null device is a character device but no terminal, which shows that the refusal rests on
  // isatty and not on the file type.
  EXPECT_TRUE(SessionLog::open("/dev/null", none)) << none;
  close(master);
}

// Writes that fail, made in the test's own directory so that nothing
// another process does to the machine's devices can make them succeed: a
// file under a file-size limit it already reaches (EFBIG, SIGXFSZ
// ignored), and where the test may make one (as root) a node of the full
// device (ENOSPC) of its own.
class FailingWrites {
 public:
  explicit FailingWrites(const std::string& file) {
    std::ofstream(file) << "";
    // Ignored before the limit is set: by default this signal ends the process at the first write
    // past the limit, where the test needs write() to return an error.
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit none = old_;
    // Only the soft limit drops to 0. The hard limit stays, so the destructor can raise the soft
    // one again without privileges. The limit holds for the whole process, so an object of this
    // class should live no longer than the run it wraps.
    none.rlim_cur = 0;
    limited_ = setrlimit(RLIMIT_FSIZE, &none) == 0;
  }
  ~FailingWrites() {
    // The limit goes back first, so that no write can meet it once the signal has its old handling
    // again.
    if (limited_) setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, signal_);
  }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
  bool limited() const { return limited_; }

 private:
  rlimit old_{};
  bool limited_ = false;
  void (*signal_)(int) = SIG_DFL;
};

TEST_F(SessionLogTest, AFailedWriteStopsTheLogAndTheSessionGoesOn) {
  const std::string limited = path("limited.log");
  const std::string full = path("full");
  // mknod is tried only as root, and when it fails the test runs with the limited file alone.
  const bool device = geteuid() == 0 && mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
  for (const std::string& file : device ? std::vector{limited, full} : std::vector{limited}) {
    SCOPED_TRACE(file);
    std::string error;
    auto log = SessionLog::open(file, error);
    ASSERT_TRUE(log) << error;
    FakeTerminal term;
    // Item 4 runs twice: the first result meets the failing write, and the second shows that
    // record() then returns at once and the menu goes on to item 9.
    term.type("4\r\r\r\r").type("\r").type("4\r\r\r\r").look().type("\r9\r");
    int status = 0;
    {
      // The block ends the limit as soon as the program returns, before the results are checked.
      const FailingWrites failing(limited);
      ASSERT_TRUE(failing.limited());
      status = run_program(term, log.get());
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(term.looks().size(), 1u);  // the second item ran as usual
    ASSERT_TRUE(log->failure());
    EXPECT_NE(log->failure()->find(file), std::string::npos);
    EXPECT_EQ(log->failure()->find('\n'), std::string::npos);
    // The write fails before it takes a single byte, so the file is as empty as it was and
    // take_back() has nothing to cut.
    EXPECT_EQ(contents(limited), "");
  }
}

}  // namespace
}  // namespace karvelo
