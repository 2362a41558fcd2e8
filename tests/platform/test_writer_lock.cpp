// The writer lock between processes: a second window is refused and told
// who holds it, the lock survives execv and dies with the last process.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "common/TempDirTest.h"
#include "platform/RecordFile.h"
#include "platform/TextFile.h"
#include "platform/WriterLock.h"

using namespace numerika;

namespace {

// Runs body in a forked child and returns its exit status.
int inchild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

class WriterLockTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        unsetenv(WriterLockVariable);
    }
    void TearDown() override {
        unsetenv(WriterLockVariable);
        TempDirTest::TearDown();
    }
    std::string datadir() const { return dir_.string() + "/"; }
};

}  // namespace

TEST_F(WriterLockTest, SecondWindowIsRefusedAndToldTheHolder) {
    WriterLock first = WriterLock::acquire(datadir());
    ASSERT_TRUE(first.held()) << first.state().error;
    const auto text = readbytes(WriterLockFileName);
    EXPECT_EQ(std::string(text.begin(), text.end()), std::to_string(getpid()) + "\n");

    const int parent = getpid();
    // Another window starts with its own environment: no inherited lock.
    EXPECT_EQ(inchild([&] {
                  unsetenv(WriterLockVariable);
                  const WriterLock second = WriterLock::acquire(datadir());
                  if (second.held()) return 1;
                  return second.state().otherpid == parent && second.state().error.empty() ? 0 : 2;
              }),
              0);
}

TEST_F(WriterLockTest, NextProgramOfTheChainAdoptsTheLockOfItsOwnDataBaseOnly) {
    WriterLock first = WriterLock::acquire(datadir());
    ASSERT_TRUE(first.held());
    std::filesystem::create_directories(dir_ / "other");
    EXPECT_EQ(inchild([&] {
                  const WriterLock adopted = WriterLock::acquire(datadir());
                  return adopted.held() ? 0 : 1;
              }),
              0);
    // A program of the chain on another data base lets the inherited lock
    // go and takes its own.
    EXPECT_EQ(inchild([&] {
                  const WriterLock other = WriterLock::acquire(datadir() + "other/");
                  if (!other.held()) return 1;
                  unsetenv(WriterLockVariable);
                  first = WriterLock();  // the parent's copy of the descriptor
                  // Nothing in this process holds the first data base now,
                  // but the parent still does.
                  return WriterLock::acquire(datadir()).held() ? 2 : 0;
              }),
              0);
    // A variable naming some other descriptor is not adopted, nor closed.
    first = WriterLock();
    const int stray = open("/dev/null", O_RDONLY);
    ASSERT_GE(stray, 3);
    setenv(WriterLockVariable, (std::to_string(stray) + ":1:2").c_str(), 1);
    const WriterLock fresh = WriterLock::acquire(datadir());
    EXPECT_TRUE(fresh.held());
    EXPECT_NE(fcntl(stray, F_GETFD), -1);
    close(stray);
}

TEST_F(WriterLockTest, LockSurvivesExecAndTheKernelDropsItWhenTheChainIsKilled) {
    pid_t chain = -1;
    {
        const WriterLock first = WriterLock::acquire(datadir());
        ASSERT_TRUE(first.held());
        chain = fork();
        if (chain == 0) {
            execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            _exit(127);
        }
    }  // this process lets its descriptor go; the exec'd program still has it
    ASSERT_GT(chain, 0);
    // Until the child has replaced itself it still has the forked copy.
    for (int i = 0; i < 500; ++i) {
        std::ifstream comm("/proc/" + std::to_string(chain) + "/comm");
        std::string name;
        if (std::getline(comm, name) && name == "sleep") break;
        usleep(10000);
    }
    const WriterLock refused = WriterLock::acquire(datadir());
    EXPECT_FALSE(refused.held());
    EXPECT_EQ(refused.state().otherpid, getpid());  // the id written by the chain's first program

    kill(chain, SIGKILL);
    waitpid(chain, nullptr, 0);
    const WriterLock after = WriterLock::acquire(datadir());
    EXPECT_TRUE(after.held());
}

TEST_F(WriterLockTest, ReadOnlyChoiceTravelsDownTheChainForItsDataBase) {
    std::filesystem::create_directories(dir_ / "other");
    WriterLock browsing;
    browsing.passreadonly(datadir());
    EXPECT_EQ(inchild([&] {
                  const WriterLock next = WriterLock::acquire(datadir());
                  if (next.held() || !next.state().readonly) return 1;
                  const WriterLock other = WriterLock::acquire(datadir() + "other/");
                  return other.held() && !other.state().readonly ? 0 : 2;
              }),
              0);
}

TEST_F(WriterLockTest, DirectoryThatCannotHoldTheLockFileGivesTheSystemReason) {
    writetext("plain", "x");
    const WriterLock lock = WriterLock::acquire(datadir() + "plain/");
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.state().otherpid, 0);
    EXPECT_EQ(lock.state().error, "Not a directory");
}

TEST_F(WriterLockTest, LockFileThatIsNotAPlainFileIsNeitherWrittenNorTaken) {
    // A name planted by someone else in a shared data directory: taking the
    // lock writes the lock file, which must not reach the file it names.
    writetext("victim.txt", "precious");
    std::filesystem::create_symlink(path("victim.txt"), path(WriterLockFileName));
    const WriterLock linked = WriterLock::acquire(datadir());
    EXPECT_FALSE(linked.held());
    EXPECT_EQ(linked.state().error, std::string(WriterLockFileName) + " is a symbolic link");
    const auto kept = readbytes("victim.txt");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "precious");

    std::filesystem::remove(path(WriterLockFileName));
    ASSERT_EQ(mkfifo(path(WriterLockFileName).c_str(), 0644), 0);
    const WriterLock fifo = WriterLock::acquire(datadir());
    EXPECT_FALSE(fifo.held());
    EXPECT_EQ(fifo.state().error, std::string(WriterLockFileName) + " is not an ordinary file");
}

// Files are created as the user's umask allows, so a data base kept for a
// group (umask 002) stays writable by the group: the lock file, a record
// file and a text file alike.
TEST_F(WriterLockTest, FilesAreMadeAsTheUmaskAllows) {
    const mode_t old = umask(002);
    const WriterLock lock = WriterLock::acquire(datadir());
    RecordFile records;
    ASSERT_TRUE(records.open(datadir() + "records.dat", 84, OpenMode::ReadWriteCreate));
    ASSERT_TRUE(writelinesatomically(datadir() + "lines.txt", {"one"}));
    umask(old);
    ASSERT_TRUE(lock.held()) << lock.state().error;
    for (const char* name : {WriterLockFileName, "records.dat", "lines.txt"}) {
        struct stat st{};
        ASSERT_EQ(::stat((dir_ / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0664u) << name;
    }
}

