// Tests of the built culture-worlds' --output on what a name can reach: a
// FIFO, a device, links, modes and owners, hard links, files it may not
// write, folders, standard input, and runs ended by signals.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "child_signals.h"
#include "process.h"
#include "test_support.h"
#include "unique_fd.h"

namespace {

using test_support::Launch;
using test_support::Outcome;
using test_support::TempDir;
using test_support::UniqueFd;

// The user that a root run hands files to, and runs as where it must not
// be root: nobody, on most systems.
constexpr uid_t other_user = 65534;
constexpr gid_t other_group = 65534;

// In a child: the other user and group, with no other groups; false when
// the system does not allow the change.
bool become_other_user(pid_t parent) {
  if (setgroups(0, nullptr) != 0 || setgid(other_group) != 0 || setuid(other_user) != 0)
    return false;
  test_support::tie_to_parent(parent);
  return true;
}

// Why the other user cannot run program in dir and write there, or empty
// when it can: a child becomes that user and tries each step.
std::string other_user_cannot_run(const std::string& program, const std::string& dir) {
  const pid_t parent = getpid();
  pid_t pid = test_support::fork_tied_child();
  if (pid == 0) {
    if (!become_other_user(parent)) _exit(2);
    if (access(program.c_str(), X_OK) != 0) _exit(3);
    if (chdir(dir.c_str()) != 0 || access(".", W_OK) != 0) _exit(4);
    _exit(0);
  }
  int status = test_support::OwnChild(pid).wait();
  const int step = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::string user = "uid " + std::to_string(other_user);
  switch (step) {
    case 0:
      return "";
    case 2:
      return "this system does not let the tests run as " + user;
    case 3:
      return user + " cannot reach " + program +
             ": the temporary folder is in one it may not enter";
    case 4:
      return user + " cannot write in " + dir + ": the temporary folder is in one it may not enter";
    default:
      return "the check whether " + user + " can run programs here failed";
  }
}

std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

bool has_temporary(const std::string& folder) {
  for (const std::string& name : names_in(folder))
    if (name.starts_with(".cw-")) return true;
  return false;
}

// How a child is started when the harness must hold its standard input,
// signal it mid-run or run it as another user.
struct Start {
  Start(std::vector<std::string> args, std::string input = {})
      : arguments(std::move(args)), input_file(std::move(input)) {}

  std::vector<std::string> arguments;
  std::string input_file;  // standard input; else a pipe the test holds
  // Set by WorldsOutputTest::as_other_user, with the program it may run.
  bool as_other_user = false;
  std::string program = CULTURE_WORLDS_BINARY;
  int ignored_signal = 0;  // ignored at start, as nohup does
  // Standard output a pipe whose reader has gone.
  bool output_to_closed_pipe = false;
};

struct Ended {
  int status = -1;  // or -1 when ended by a signal
  int signal = 0;
  std::string out;
  std::string err;
};

// One culture-worlds in dir; standard output and error go to files of a
// folder of their own, so that dir holds only what the run leaves.
class Child {
 public:
  Child(const std::string& dir, const Start& start) {
    test_support::Pipe input;
    if (!test_support::open_pipe(input)) return;
    const pid_t parent = getpid();
    pid_t pid = test_support::fork_tied_child();
    if (pid == 0) run(dir, start, input.read.get(), parent);
    process_ = test_support::OwnChild(pid);
    input_ = std::move(input.write);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return process_.pid(); }
  void feed_and_close(const std::string& bytes) {
    std::string_view rest = bytes;
    while (!rest.empty()) {
      ssize_t put = write(input_.get(), rest.data(), rest.size());
      if (put <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(put));
    }
    input_.reset();
  }
  Ended wait_for_end() {
    input_.reset();
    Ended ended;
    int status = process_.wait();
    if (status >= 0 && WIFEXITED(status)) ended.status = WEXITSTATUS(status);
    if (status >= 0 && WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    ended.out = streams_.read("out");
    ended.err = streams_.read("err");
    return ended;
  }

 private:
  [[noreturn]] void run(const std::string& dir, const Start& start, int input, pid_t parent) {
    int in = start.input_file.empty() ? input : open(start.input_file.c_str(), O_RDONLY);
    int out = open(streams_.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(streams_.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int ends[2] = {-1, -1};
    if (start.output_to_closed_pipe && pipe(ends) == 0) {
      close(ends[0]);
      out = ends[1];
    }
    if (in < 0 || out < 0 || err < 0 || !test_support::hand_over(in, 0) ||
        !test_support::hand_over(out, 1) || !test_support::hand_over(err, 2))
      _exit(127);
    test_support::close_other_descriptors(3);
    if (start.as_other_user && !become_other_user(parent)) _exit(126);
    if (chdir(dir.c_str()) != 0) _exit(127);
    test_support::restore_default_signals();
    if (start.ignored_signal != 0) signal(start.ignored_signal, SIG_IGN);
    std::vector<char*> argv{const_cast<char*>(start.program.c_str())};
    for (const std::string& a : start.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(start.program.c_str(), argv.data());
    _exit(127);
  }

  // Members are destroyed last to first: the child is killed and reaped
  // before the folder of its streams goes.
  TempDir streams_;
  UniqueFd input_;
  test_support::OwnChild process_;
};

// Waits until the child has made its new file: it then waits for the
// rest of its standard input, which only the test can give.  The limit
// only guards against a child that never gets there.
bool wait_for_temporary(const std::string& dir) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!has_temporary(dir)) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

const char list[] = "Name\tHex\tUWP\nFerr\xc3\xa9\t0101\tA788899-C\n";

class WorldsOutputTest : public ::testing::Test {
 protected:
  WorldsOutputTest() {
    dir.write("culture.str", test_support::shipped_string_file());
    dir.write("sector.tsv", list);
    document = worlds({{"sector.tsv"}}).out;
    piped_document = worlds({{}, list}).out;
  }

  Outcome worlds(Launch launch) {
    launch.program = CULTURE_WORLDS_BINARY;
    return test_support::run_culture_binary(dir.path(), launch);
  }
  // The run's names, and what else the folder should hold.
  std::set<std::string> inputs_and(std::set<std::string> names) const {
    names.insert({"culture.str", "sector.tsv"});
    return names;
  }
  // Readies start to run as the other user, on a copy of culture-worlds
  // in a folder that all may enter, as the build folder may be in one that
  // only its owner can.  Empty, or why that user cannot run it here.
  std::string as_other_user(Start& start) {
    program_copy = std::make_unique<TempDir>();
    const std::string copy = program_copy->file("culture-worlds");
    std::error_code failed;
    std::filesystem::copy_file(CULTURE_WORLDS_BINARY, copy, failed);
    EXPECT_FALSE(failed) << failed.message();
    EXPECT_EQ(chmod(program_copy->path().c_str(), 0755), 0);
    EXPECT_EQ(chmod(copy.c_str(), 0755), 0);
    start.as_other_user = true;
    start.program = copy;
    return other_user_cannot_run(copy, dir.path());
  }
  struct stat status_of(const std::string& name) const {
    struct stat info {};
    lstat(dir.file(name).c_str(), &info);
    return info;
  }

  TempDir dir;
  std::unique_ptr<TempDir> program_copy;
  std::string document;
  // Of the same list on standard input, whose title says so.
  std::string piped_document;
};

// The FIFO's reader is the test itself, opened before the run; the
// document fits in the pipe, so the run never waits for it.
TEST_F(WorldsOutputTest, FifoIsWrittenInPlace) {
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  UniqueFd reader(open(dir.file("pipe").c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_TRUE(reader.is_open());
  Outcome outcome = worlds({{"--output=pipe", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  std::string got;
  char buffer[65536];
  for (ssize_t n; (n = read(reader.get(), buffer, sizeof buffer)) > 0;)
    got.append(buffer, static_cast<std::size_t>(n));
  EXPECT_EQ(got, document);
  EXPECT_TRUE(S_ISFIFO(status_of("pipe").st_mode));
  EXPECT_EQ(names_in(dir.path()), inputs_and({"pipe"}));
}

// Devices made in the test's own folder, which only root can make and only
// a file system without nodev opens: the null device discards, the full
// one fails, and both stay devices.
TEST_F(WorldsOutputTest, DevicesAreWrittenInPlace) {
  if (mknod(dir.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      mknod(dir.file("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "cannot make a device node here (not root)";
  if (!UniqueFd(open(dir.file("null").c_str(), O_WRONLY)).is_open())
    GTEST_SKIP() << "devices cannot be opened on this file system (nodev)";
  Outcome outcome = worlds({{"--output=null", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  outcome = worlds({{"--output=full", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "culture-worlds: cannot write full: No space left on device\n");
  EXPECT_TRUE(S_ISCHR(status_of("null").st_mode));
  EXPECT_TRUE(S_ISCHR(status_of("full").st_mode));
  EXPECT_EQ(names_in(dir.path()), inputs_and({"null", "full"}));
}

// A chain of links: the file at its end gets the document, and each link
// stays a link.
TEST_F(WorldsOutputTest, LinksAreFollowed) {
  ASSERT_EQ(mkdir(dir.file("notes").c_str(), 0755), 0);
  dir.write("notes/real.md", "old");
  ASSERT_EQ(symlink("notes/real.md", dir.file("first").c_str()), 0);
  ASSERT_EQ(symlink("first", dir.file("second").c_str()), 0);
  Outcome outcome = worlds({{"--output=second", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(dir.read("notes/real.md"), document);
  EXPECT_TRUE(S_ISLNK(status_of("first").st_mode));
  EXPECT_TRUE(S_ISLNK(status_of("second").st_mode));
  EXPECT_EQ(names_in(dir.path()), inputs_and({"first", "second", "notes"}));
  EXPECT_EQ(names_in(dir.file("notes")), (std::set<std::string>{"real.md"}));

  ASSERT_EQ(symlink("gone.md", dir.file("dangling").c_str()), 0);
  outcome = worlds({{"--output=dangling", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "culture-worlds: --output=dangling is a symbolic link to gone.md, which does not "
            "exist; refused\n");
  EXPECT_EQ(names_in(dir.path()), inputs_and({"first", "second", "notes", "dangling"}));
}

// As root the file also keeps an owner and group that are not root's.
TEST_F(WorldsOutputTest, ReplacedFileKeepsModeAndOwner) {
  const bool root = geteuid() == 0;
  for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}}) {
    dir.write("out.txt", "old");
    ASSERT_EQ(chmod(dir.file("out.txt").c_str(), mode), 0);
    if (root) {
      ASSERT_EQ(chown(dir.file("out.txt").c_str(), other_user, other_group), 0);
    }
    Outcome outcome = worlds({{"--output=out.txt", "sector.tsv"}});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(dir.read("out.txt"), document);
    struct stat info = status_of("out.txt");
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(info.st_uid, root ? other_user : geteuid());
    EXPECT_EQ(info.st_gid, root ? other_group : getegid());
    EXPECT_EQ(names_in(dir.path()), inputs_and({"out.txt"}));
  }
}

// Refused as sort -o refuses it.  Root may write any file, so as root the
// run is made as another user in a folder open to all.
TEST_F(WorldsOutputTest, FileThatMayNotBeWrittenIsRefused) {
  const bool root = geteuid() == 0;
  ASSERT_EQ(chmod(dir.path().c_str(), 01777), 0);
  dir.write("out.txt", "old");
  ASSERT_EQ(chmod(dir.file("out.txt").c_str(), 0444), 0);
  Start start{{"--output=out.txt", "sector.tsv"}};
  if (root) {
    const std::string cannot = as_other_user(start);
    if (!cannot.empty()) GTEST_SKIP() << cannot;
  }
  Child child(dir.path(), start);
  Ended ended = child.wait_for_end();
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.err, "culture-worlds: cannot write out.txt: Permission denied\n");
  EXPECT_EQ(dir.read("out.txt"), "old");
  EXPECT_EQ(names_in(dir.path()), inputs_and({"out.txt"}));
}

// Another user's private file in a folder where all may make files.
TEST_F(WorldsOutputTest, OtherUsersFileIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a file another user's";
  ASSERT_EQ(chmod(dir.path().c_str(), 01777), 0);
  dir.write("out.txt", "old");
  ASSERT_EQ(chmod(dir.file("out.txt").c_str(), 0600), 0);
  Start start{{"--output=out.txt", "sector.tsv"}};
  const std::string cannot = as_other_user(start);
  if (!cannot.empty()) GTEST_SKIP() << cannot;
  Child child(dir.path(), start);
  Ended ended = child.wait_for_end();
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.err, "culture-worlds: cannot write out.txt: Permission denied\n");
  EXPECT_EQ(status_of("out.txt").st_uid, 0u);
  EXPECT_EQ(names_in(dir.path()), inputs_and({"out.txt"}));
}

TEST_F(WorldsOutputTest, FileWithOtherNamesIsRefused) {
  dir.write("out.txt", "old");
  ASSERT_EQ(link(dir.file("out.txt").c_str(), dir.file("also.txt").c_str()), 0);
  Outcome outcome = worlds({{"--output=also.txt", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "culture-worlds: --output=also.txt has 1 other name (a hard link); refused, as "
            "replacing it would split them\n");
  EXPECT_EQ(dir.read("out.txt"), "old");
  EXPECT_EQ(status_of("out.txt").st_nlink, 2u);
  EXPECT_EQ(names_in(dir.path()), inputs_and({"out.txt", "also.txt"}));
}

TEST_F(WorldsOutputTest, FoldersAreRefused) {
  ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
  for (const char* name : {".", "sub", "sub/", "new/", "sub/.."}) {
    Outcome outcome = worlds({{std::string("--output=") + name, "sector.tsv"}});
    EXPECT_EQ(outcome.status, 1) << name;
    EXPECT_EQ(outcome.err,
              std::string("culture-worlds: --output=") + name + " names a folder, not a file\n");
  }
  EXPECT_EQ(names_in(dir.path()), inputs_and({"sub"}));
  EXPECT_TRUE(names_in(dir.file("sub")).empty());
}

TEST_F(WorldsOutputTest, DashIsStandardOutput) {
  Outcome outcome = worlds({{"--output=-", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, document);
  EXPECT_EQ(names_in(dir.path()), inputs_and({}));
}

// The new file's name does not grow with the target's, so the longest
// name a folder takes can be replaced.
TEST_F(WorldsOutputTest, LongestNameWorks) {
  const std::string name = std::string(251, 'n') + ".txt";
  dir.write(name, "old");
  Outcome outcome = worlds({{"--output=" + name, "sector.tsv"}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(dir.read(name), document);
  EXPECT_EQ(names_in(dir.path()), inputs_and({name}));
}

TEST_F(WorldsOutputTest, StandardInputIsNotTheOutput) {
  dir.write("r.tab", list);
  Child child(dir.path(), {{"--output=r.tab"}, dir.file("r.tab")});
  Ended ended = child.wait_for_end();
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.err,
            "culture-worlds: --output=r.tab names the list on standard input; refused\n");
  EXPECT_EQ(dir.read("r.tab"), list);
  EXPECT_EQ(names_in(dir.path()), inputs_and({"r.tab"}));
}

// The run waits for its list on standard input, with its new file made,
// when each signal comes: it ends by that signal, and leaves the old file
// and nothing else.
TEST_F(WorldsOutputTest, SignalsRemoveTheNewFile) {
  for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    dir.write("out.txt", "old");
    Child child(dir.path(), {{"--output=out.txt"}});
    ASSERT_TRUE(wait_for_temporary(dir.path())) << signo;
    ASSERT_EQ(kill(child.pid(), signo), 0);
    Ended ended = child.wait_for_end();
    EXPECT_EQ(ended.signal, signo);
    EXPECT_EQ(ended.err, "");
    EXPECT_EQ(dir.read("out.txt"), "old");
    EXPECT_EQ(names_in(dir.path()), inputs_and({"out.txt"})) << signo;
  }
}

// A signal ignored at start, as under nohup, is still ignored.
TEST_F(WorldsOutputTest, IgnoredSignalStaysIgnored) {
  Start start{{"--output=out.txt"}};
  start.ignored_signal = SIGHUP;
  Child child(dir.path(), start);
  ASSERT_TRUE(wait_for_temporary(dir.path()));
  ASSERT_EQ(kill(child.pid(), SIGHUP), 0);
  child.feed_and_close(list);
  Ended ended = child.wait_for_end();
  EXPECT_EQ(ended.status, 0);
  EXPECT_EQ(ended.err, "");
  EXPECT_EQ(dir.read("out.txt"), piped_document);
  EXPECT_EQ(names_in(dir.path()), inputs_and({"out.txt"}));
}

// What a run killed outright leaves, and the names earlier versions used,
// stop no later run and are left alone: they may be another run's.
TEST_F(WorldsOutputTest, LeftoverFilesBlockNothing) {
  std::set<std::string> leftovers;
  for (int i = 0; i < 20; ++i) {
    std::string old_style = "out.txt.culture-worlds-new" + (i > 0 ? std::to_string(i) : "");
    dir.write(old_style, "partial");
    leftovers.insert(old_style);
  }
  {
    Child killed(dir.path(), {{"--output=out.txt"}});
    ASSERT_TRUE(wait_for_temporary(dir.path()));
    ASSERT_EQ(kill(killed.pid(), SIGKILL), 0);
    EXPECT_EQ(killed.wait_for_end().signal, SIGKILL);
  }
  for (const std::string& name : names_in(dir.path()))
    if (name.starts_with(".cw-")) leftovers.insert(name);
  ASSERT_EQ(leftovers.size(), 21u);
  Outcome outcome = worlds({{"--output=out.txt", "sector.tsv"}});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(dir.read("out.txt"), document);
  leftovers.insert("out.txt");
  EXPECT_EQ(names_in(dir.path()), inputs_and(leftovers));
}

// As cat ends when its reader has gone: by SIGPIPE, quietly; with the
// signal ignored, the write fails and the run says so.
TEST_F(WorldsOutputTest, ReaderThatHasGone) {
  for (int ignored : {0, SIGPIPE}) {
    Start start{{"sector.tsv"}};
    start.output_to_closed_pipe = true;
    start.ignored_signal = ignored;
    Child child(dir.path(), start);
    Ended ended = child.wait_for_end();
    EXPECT_EQ(ended.signal, ignored == 0 ? SIGPIPE : 0);
    EXPECT_EQ(ended.status, ignored == 0 ? -1 : 1);
    EXPECT_EQ(ended.err,
              ignored == 0 ? "" : "culture-worlds: cannot write standard output: Broken pipe\n");
  }
}

}  // namespace
