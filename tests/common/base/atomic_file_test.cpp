/*
 * Checks that a file written through write_file_atomically or AtomicFileWriter changes all at once
 * or not at all. The tests run in a scratch directory and judge a write by three things: the
 * content read back, the mode bits, and the names left in the directory, where a forgotten
 * temporary would show. Failures come partly from a hook installed with WriteFaultInstall, which
 * can make a chosen step fail, and partly from the real system: devices, a FIFO, a tiny mounted
 * file system, a child process without rights. With the writer the order is open, write to the
 * stream, optionally prepare, then commit or discard.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "common/base/atomic_file.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::names_in;

// A file that cannot be opened reads as an empty string, so an empty result does not prove that
// the file exists. On a FIFO the call blocks until a writer opens it and then reads until that
// writer closes.
std::string content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts the direct entries only: a subdirectory is one, whatever it holds. Names starting with a
// dot count too, so a hidden temporary left behind raises the number.
std::size_t entry_count(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class AtomicFile : public ::testing::Test {
protected:
    // The tests use relative names, so this member has to be in place before a test body runs; the
    // fixture builds it first and destroys it after the body.
    test::TempWorkingDir dir;
};

TEST_F(AtomicFile, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
    // Starts as a failure, so that finding `none` below proves the successful write set it.
    WriteFailure why = WriteFailure::cannot_write;
    ASSERT_TRUE(write_file_atomically("a.dat", std::vector<uint8_t>{1, 0, 2}, USER_FILE, &why));
    EXPECT_EQ(why, WriteFailure::none);
    // The length is given because the content holds a zero byte; without it the string would end
    // after the first byte.
    EXPECT_EQ(content("a.dat"), std::string("\1\0\2", 3));

    // A mode a new file would not get under the common umask of 022 (that would be 0644), so
    // finding it again shows it was carried over from the old file.
    ASSERT_EQ(chmod("a.dat", 0640), 0);
    ASSERT_TRUE(write_file_atomically("a.dat", std::string("second"), USER_FILE));
    EXPECT_EQ(content("a.dat"), "second");
    struct stat st {};
    ASSERT_EQ(stat("a.dat", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    fs::create_directory("sub");
    ASSERT_TRUE(write_file_atomically("sub/b.dat", std::string(), USER_FILE));
    EXPECT_TRUE(fs::is_regular_file("sub/b.dat"));
    EXPECT_EQ(fs::file_size("sub/b.dat"), 0u);
    // Two entries are a.dat and sub; a third would be a leftover temporary.
    EXPECT_EQ(entry_count("."), 2u);
}

TEST_F(AtomicFile, FailuresSayWhetherAFileCouldBeMadeAndLeaveNothingBehind) {
    WriteFailure why = WriteFailure::none;
    EXPECT_FALSE(write_file_atomically("missing/a.dat", std::string("x"), USER_FILE, &why));
    EXPECT_EQ(why, WriteFailure::cannot_create);
    // An empty name is reported just like a missing directory: no file could be made.
    EXPECT_FALSE(write_file_atomically("", std::string("x"), USER_FILE, &why));
    EXPECT_EQ(why, WriteFailure::cannot_create);

    // A directory already holding the name is the other kind of failure, cannot_write, and it has
    // to survive the attempt.
    fs::create_directory("taken");
    EXPECT_FALSE(write_file_atomically("taken", std::string("x"), USER_FILE, &why));
    EXPECT_EQ(why, WriteFailure::cannot_write);
    EXPECT_TRUE(fs::is_directory("taken"));
    EXPECT_EQ(entry_count("."), 1u);
}

TEST_F(AtomicFile, StreamedContentTakesTheNameOnlyWhenCommitted) {
    ASSERT_TRUE(write_file_atomically("a.txt", std::string("old"), USER_FILE));
    {
        // The block ends the writer's life without a commit, so its destructor has to drop the
        // temporary.
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.open("a.txt", USER_FILE));
        std::fputs("half", writer.stream());
        EXPECT_EQ(content("a.txt"), "old") << "nothing shows before the commit";
    }
    EXPECT_EQ(content("a.txt"), "old") << "a writer that ends uncommitted changes nothing";
    EXPECT_EQ(entry_count("."), 1u);

    AtomicFileWriter writer;
    ASSERT_TRUE(writer.open("a.txt", USER_FILE));
    std::fputs("dis", writer.stream());
    writer.discard();
    // After a discard there is no stream, yet the same writer can be opened again, as the next
    // lines do.
    EXPECT_EQ(writer.stream(), nullptr);
    EXPECT_EQ(content("a.txt"), "old");
    ASSERT_TRUE(writer.open("a.txt", USER_FILE));
    std::fputs("new ", writer.stream());
    std::fputs("lines", writer.stream());
    WriteFailure why = WriteFailure::cannot_write;
    ASSERT_TRUE(writer.commit(&why));
    EXPECT_EQ(why, WriteFailure::none);
    EXPECT_EQ(content("a.txt"), "new lines");
    EXPECT_EQ(entry_count("."), 1u);
    EXPECT_FALSE(writer.commit(&why)) << "nothing is left to commit";
}

// The refusal comes from open itself, before the caller has produced any content, and with the
// same two reasons that write_file_atomically gives for these names.
TEST_F(AtomicFile, StreamIsRefusedAtOnceWhereNoFileCouldBePutInPlace) {
    AtomicFileWriter writer;
    WriteFailure why = WriteFailure::none;
    EXPECT_FALSE(writer.open("missing/a.txt", USER_FILE, &why));
    EXPECT_EQ(why, WriteFailure::cannot_create);
    fs::create_directory("taken");
    EXPECT_FALSE(writer.open("taken", USER_FILE, &why));
    EXPECT_EQ(why, WriteFailure::cannot_write);
    EXPECT_EQ(writer.stream(), nullptr);
    EXPECT_EQ(entry_count("."), 1u);
}

TEST_F(AtomicFile, NewFilesGetTheModesOfAnyNewFileAndLinksStay) {
    // With this mask an ordinary 0666 request gives 0666 & ~027 = 0640, the mode expected below.
    // The mask belongs to the whole process, so it is put back for the tests that follow.
    const mode_t mask = umask(027);
    ASSERT_TRUE(write_file_atomically("new.txt", std::string("x"), USER_FILE));
    struct stat st {};
    ASSERT_EQ(stat("new.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    umask(mask);

    fs::create_directory("sub");
    // The target does not exist yet: the first write creates it through the link, the second
    // replaces it. Both times the link stays, and sub ends with one entry, so no temporary remains
    // beside the target.
    fs::create_symlink("sub/real.txt", "link.txt");
    ASSERT_TRUE(write_file_atomically("link.txt", std::string("through"), USER_FILE));
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    EXPECT_EQ(content("sub/real.txt"), "through");
    ASSERT_TRUE(write_file_atomically("link.txt", std::string("again"), USER_FILE));
    EXPECT_EQ(content("sub/real.txt"), "again");
    EXPECT_EQ(entry_count("sub"), 1u);

    // Here even the directory the link points into is missing, so following it cannot make a file.
    fs::create_symlink("nowhere/x.txt", "dangling.txt");
    WriteFailure why = WriteFailure::none;
    EXPECT_FALSE(write_file_atomically("dangling.txt", std::string("x"), USER_FILE, &why));
    EXPECT_EQ(why, WriteFailure::cannot_create);
}

// Follows links. A failed stat gives 0, which passes none of the S_ISREG, S_ISCHR or S_ISFIFO
// tests, so a missing file fails those expectations too.
mode_t mode_of(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// The modes of the name itself, a link not followed.
mode_t lmode_of(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Content that takes many writes of the stream's buffer.
std::string large_text() {
    std::string text;
    // The line numbers make a lost, repeated or swapped piece show up when the whole text is
    // compared.
    for (int i = 0; text.size() < 100000; ++i) text += "line " + std::to_string(i) + " of the new content\n";
    return text;
}

// The unnamed temporary and the named one the writer falls back on, where a system has none.
enum class Temporary { unnamed, named };

// Builds the hook for one kind of temporary. A hook answers 0 to let a step go on, or the errno
// the step is to fail with. For `named`, refusing the unnamed temporary with EOPNOTSUPP drives the
// writer to its fallback. The other steps go to `then` when there is one; the unnamed_temporary
// step never reaches it.
WriteFault refusing_unnamed(Temporary t, WriteFault then = nullptr) {
    // Both values are captured by copy, because the hook is called after this function has
    // returned.
    return [t, then](const std::string& path, WriteStep step, int nth) {
        if (step == WriteStep::unnamed_temporary) return t == Temporary::named ? EOPNOTSUPP : 0;
        return then ? then(path, step, nth) : 0;
    };
}

// Runs each TEST_P once per kind of temporary, since both ways must give the same guarantees.
class AtomicFileFaults : public AtomicFile, public ::testing::WithParamInterface<Temporary> {};

TEST_P(AtomicFileFaults, EachFailingStepKeepsTheOldFileAndSaysWhy) {
    struct Case {
        WriteStep step;
        int nth;
        int error;
    };
    // The third write fails after two have succeeded, so a partly filled temporary has to be
    // cleaned up as well. The error numbers differ where possible, to show that the one reported
    // comes from the failing step.
    const Case cases[] = {
        {WriteStep::write, 1, ENOSPC}, {WriteStep::write, 3, EIO},    {WriteStep::fsync, 1, EIO},
        {WriteStep::close, 1, EDQUOT}, {WriteStep::rename, 1, EXDEV},
    };
    const std::string old_text = "the old content\n";
    for (const Case& c : cases) {
        const std::string at = "step " + std::to_string(static_cast<int>(c.step)) + " #" + std::to_string(c.nth);
        // The old file is set up before the hook is installed, so the fault cannot hit this write.
        // The hook of the previous round is gone by then, as it lives only to the end of its loop
        // body.
        ASSERT_TRUE(write_file_atomically("kept.txt", old_text, USER_FILE));
        ASSERT_EQ(chmod("kept.txt", 0640), 0);
        const WriteFaultInstall fault(refusing_unnamed(GetParam(), [c](const std::string&, WriteStep step, int nth) {
            return step == c.step && nth == c.nth ? c.error : 0;
        }));
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.open("kept.txt", USER_FILE)) << at;
        // About 115 KB, enough that the stream's buffer is written out more than twice and the
        // case of the third write is reached. The results of fprintf are not looked at: an error
        // on the way has to be remembered and reported by commit.
        for (int i = 0; i < 4000; ++i) std::fprintf(writer.stream(), "line %d of the new content\n", i);
        WriteFailure failure = WriteFailure::none;
        EXPECT_FALSE(writer.commit(&failure)) << at;
        EXPECT_EQ(failure, WriteFailure::cannot_write) << at;
        // The error number and its text must still be there after the failed commit has cleaned
        // up.
        EXPECT_EQ(writer.error(), c.error) << at;
        EXPECT_EQ(writer.why(), std::strerror(c.error)) << at;
        EXPECT_EQ(content("kept.txt"), old_text) << at;
        EXPECT_EQ(mode_of("kept.txt") & 07777, 0640u) << at;
        EXPECT_EQ(names_in("."), std::set<std::string>{"kept.txt"}) << at;
    }
    // Without a second hook only the choice of temporary remains, so the same name can now be
    // written normally.
    const WriteFaultInstall no_fault(refusing_unnamed(GetParam()));
    std::string why = "unset";
    ASSERT_TRUE(write_file_atomically("kept.txt", large_text(), USER_FILE, nullptr, &why));
    EXPECT_EQ(why, "unset") << "nothing to say after a success";
    EXPECT_EQ(content("kept.txt"), large_text());
    EXPECT_EQ(mode_of("kept.txt") & 07777, 0640u);
}

TEST_P(AtomicFileFaults, NobodySeesTheContentBeforeItIsComplete) {
    const WriteFaultInstall fault(refusing_unnamed(GetParam()));
    ASSERT_TRUE(write_file_atomically("plan.txt", std::string("old"), USER_FILE));
    ASSERT_EQ(chmod("plan.txt", 0644), 0);
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.open("plan.txt", USER_FILE));
    std::fputs("new", writer.stream());
    // Pushes the text out of the stream's buffer into the temporary; otherwise the checks below
    // would look at a file with nothing in it yet.
    std::fflush(writer.stream());
    const std::set<std::string> names = names_in(".");
    if (GetParam() == Temporary::unnamed) {
        EXPECT_EQ(names, std::set<std::string>{"plan.txt"}) << "the temporary has no name";
    } else {
        // The target and the named temporary. The temporary stays at 0600 although the target is
        // 0644; the wider mode is seen only after the commit.
        ASSERT_EQ(names.size(), 2u);
        for (const std::string& name : names) {
            if (name == "plan.txt") continue;
            EXPECT_EQ(mode_of(name) & 07777, 0600u) << "only the owner reads " << name;
        }
    }
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(content("plan.txt"), "new");
    EXPECT_EQ(mode_of("plan.txt") & 07777, 0644u);
    EXPECT_EQ(names_in("."), std::set<std::string>{"plan.txt"});
}

INSTANTIATE_TEST_SUITE_P(Temporaries, AtomicFileFaults, ::testing::Values(Temporary::unnamed, Temporary::named));

// Putting a new file in place of such a name would turn the device or pipe into a regular file, so
// the type is checked after each write.
TEST_F(AtomicFile, DevicesAndFifosAreWrittenInPlace) {
    std::string why;
    EXPECT_TRUE(write_file_atomically("/dev/null", std::string("gone"), USER_FILE, nullptr, &why)) << why;
    EXPECT_TRUE(S_ISCHR(mode_of("/dev/null"))) << "the device stays a device";

    WriteFailure failure = WriteFailure::none;
    // On Linux /dev/full answers each write with ENOSPC, which gives a real write error without a
    // hook.
    EXPECT_FALSE(write_file_atomically("/dev/full", large_text(), USER_FILE, &failure, &why));
    EXPECT_EQ(failure, WriteFailure::cannot_write);
    EXPECT_EQ(why, std::strerror(ENOSPC));
    EXPECT_TRUE(S_ISCHR(mode_of("/dev/full")));

    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    std::string read_back;
    // Opening a FIFO blocks until the other end is opened, and the text is larger than a pipe's
    // usual 64 KB buffer, so reading has to go on in another thread while the write runs. The text
    // may be compared only after the join.
    std::thread reader([&read_back] { read_back = content("pipe"); });
    EXPECT_TRUE(write_file_atomically("pipe", large_text(), USER_FILE));
    reader.join();
    EXPECT_EQ(read_back, large_text());
    EXPECT_TRUE(S_ISFIFO(mode_of("pipe")));
    EXPECT_EQ(names_in("."), std::set<std::string>{"pipe"});
}

// A writer killed between naming its complete file and putting it in place leaves that
// name; the next write in the directory removes it, and only those of writers gone.
TEST_F(AtomicFile, TemporariesOfWritersThatAreGoneAreRemovedByTheNextWrite) {
    // The child ends at once and is reaped by waitpid, which leaves a process number that belonged
    // to a real process and is now free.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string stale = ".quillmoor-" + std::to_string(gone) + "-3.tmp";
    // The parent of the test process is still running, so a temporary bearing its number must be
    // left alone.
    const std::string live = ".quillmoor-" + std::to_string(getppid()) + "-0.tmp";
    // The last two names must stay as well: one has no process number where the pattern expects
    // it, the other lacks the prefix.
    for (const std::string& name : {stale, live, std::string(".quillmoor-notes.tmp"), std::string("keep.tmp")})
        std::ofstream(name) << "copy";
    EXPECT_TRUE(write_file_atomically("plan.sch", std::string("new"), USER_FILE));
    EXPECT_EQ(names_in("."), (std::set<std::string>{live, ".quillmoor-notes.tmp", "keep.tmp", "plan.sch"}));
}

// An open descriptor's name is written through the descriptor itself, as the shell set it
// up: `>> log` keeps the log's lines and adds the new ones.
TEST_F(AtomicFile, ADescriptorsNameWritesIntoTheDescriptor) {
    for (const char* form : {"/dev/fd/", "/proc/self/fd/"}) {
        SCOPED_TRACE(form);
        // Truncates the log, so the second form starts from the same single line as the first.
        std::ofstream("log") << "earlier\n";
        // Opened for appending, as the shell does for `>>`. Replacing the file by name would lose
        // the earlier line.
        const int fd = ::open("log", O_WRONLY | O_APPEND);
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(write_file_atomically(form + std::to_string(fd), std::string("new\n"), USER_FILE));
        ::close(fd);
        EXPECT_EQ(content("log"), "earlier\nnew\n");
        EXPECT_EQ(names_in("."), std::set<std::string>{"log"});
    }
    std::string why;
    // A number that is not open here, so the system's answer is EBADF.
    EXPECT_FALSE(write_file_atomically("/dev/fd/999", std::string("x"), USER_FILE, nullptr, &why));
    EXPECT_EQ(why, std::strerror(EBADF));
}

// A file system of 16 KB, where the system lets this test mount one.
TEST_F(AtomicFile, AFullFileSystemKeepsTheOldFile) {
    fs::create_directory("small");
    // Mounting needs root and may be forbidden even then, as in many containers; the test is
    // skipped in that case.
    if (geteuid() != 0 || mount("tmpfs", "small", "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no file system can be mounted here";
    const std::string old_text(2000, 'o');
    // Results are only stored until the file system is unmounted. An ASSERT at this point would
    // leave the function early, with the mount still in the scratch directory.
    const bool old_written = write_file_atomically("small/plan.sch", old_text, USER_FILE);
    WriteFailure failure = WriteFailure::none;
    std::string why;
    // At least 100000 bytes cannot fit into 16384, so the write runs out of space while the old
    // file is still in place.
    const bool new_written = write_file_atomically("small/plan.sch", large_text(), USER_FILE, &failure, &why);
    const std::string kept = content("small/plan.sch");
    const std::set<std::string> names = names_in("small");
    umount("small");
    ASSERT_TRUE(old_written);
    EXPECT_FALSE(new_written);
    EXPECT_EQ(failure, WriteFailure::cannot_write);
    EXPECT_EQ(why, std::strerror(ENOSPC));
    EXPECT_EQ(kept, old_text);
    EXPECT_EQ(names, std::set<std::string>{"plan.sch"});
}

// CI runs as root, who may write any file: the refusal is seen as the user nobody.
TEST_F(AtomicFile, AFileTheUserMayNotWriteIsRefusedAndStays) {
    ASSERT_TRUE(write_file_atomically("locked.txt", std::string("old"), USER_FILE));
    ASSERT_EQ(chmod("locked.txt", 0444), 0);
    ASSERT_EQ(chmod(".", 0777), 0);  // the directory itself may be written
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status alone and leaves by _exit, so it never runs the
    // rest of the test program: 0 means refused as expected, 1 any other result, 3 that the user
    // could not be changed.
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        WriteFailure failure = WriteFailure::none;
        std::string why;
        const bool written = write_file_atomically("locked.txt", std::string("new"), USER_FILE, &failure, &why);
        _exit(!written && failure == WriteFailure::cannot_create && why == std::strerror(EACCES) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so this is checked before
    // WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no unprivileged user to be";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "refused with the system's reason";
    EXPECT_EQ(content("locked.txt"), "old");
    EXPECT_EQ(mode_of("locked.txt") & 07777, 0444u);
    EXPECT_EQ(names_in("."), std::set<std::string>{"locked.txt"});
}

// A directory others may write, as /tmp or a shared project directory is: anyone could
// have planted a link there.
void share_directory() { ASSERT_EQ(chmod(".", 01777), 0); }

TEST_F(AtomicFile, AProgramsOwnNameIsReplacedWhateverStandsThereAndNothingIsFollowed) {
    share_directory();
    fs::create_directory("home");
    ASSERT_TRUE(write_file_atomically("home/notes.txt", std::string("mine"), USER_FILE));
    // Three things that may stand under a program's own name: a link to a user's file, a link to
    // nothing, and a FIFO, where a write in place would wait for a reader that never comes.
    fs::create_symlink("home/notes.txt", "plotinf.tmp");
    fs::create_symlink("home/none.txt", "page1");
    ASSERT_EQ(mkfifo("finance.dat", 0600), 0);
    for (const char* name : {"plotinf.tmp", "page1", "finance.dat"}) {
        std::string why;
        EXPECT_TRUE(write_file_atomically(name, std::string("data"), WORKING_FILE, nullptr, &why)) << name << why;
        // Uses lstat, as stat would follow a link that was left standing and report the regular
        // file behind it.
        EXPECT_TRUE(S_ISREG(lmode_of(name))) << name << ": replaced by name, as a rename replaces it";
        EXPECT_EQ(content(name), "data") << name;
    }
    EXPECT_EQ(content("home/notes.txt"), "mine");
    EXPECT_EQ(names_in("home"), std::set<std::string>{"notes.txt"}) << "a dangling link makes nothing where it points";
    EXPECT_EQ(names_in("."), (std::set<std::string>{"home", "plotinf.tmp", "page1", "finance.dat"}));
}

TEST_F(AtomicFile, AUsersOwnLinkInADirectoryOnlyTheUserWritesIsFollowed) {
    // This mode is what sets the case apart from the shared directory above: nobody but the owner
    // can have put a link here.
    ASSERT_EQ(chmod(".", 0700), 0);
    fs::create_directory("home");
    ASSERT_TRUE(write_file_atomically("home/finance.dat", std::string("old"), USER_FILE));
    fs::create_symlink("home/finance.dat", "finance.dat");
    fs::create_symlink("/dev/null", "plotinf.tmp");
    // The data goes to the file the link points at, and the link remains.
    EXPECT_TRUE(write_file_atomically("finance.dat", std::string("new"), KEPT_FILE));
    EXPECT_TRUE(fs::is_symlink("finance.dat"));
    EXPECT_EQ(content("home/finance.dat"), "new");
    // A link to a device keeps nothing: the link itself is replaced, the device left alone.
    EXPECT_TRUE(write_file_atomically("plotinf.tmp", std::string("plot"), WORKING_FILE));
    EXPECT_TRUE(S_ISREG(lmode_of("plotinf.tmp")));
    EXPECT_TRUE(S_ISCHR(mode_of("/dev/null")));
}

TEST_F(AtomicFile, WorkingFilesAreNotSyncedTheUsersFilesAre) {
    struct Case {
        WriteOptions options;
        int syncs;
    };
    const Case cases[] = {{USER_FILE, 1}, {KEPT_FILE, 1}, {WORKING_FILE, 0}};
    for (const Case& c : cases) {
        int syncs = 0;
        // The hook only counts: it answers 0 to every step, so nothing fails. The counter starts
        // anew for each kind of file.
        const WriteFaultInstall count([&syncs](const std::string&, WriteStep step, int) {
            if (step == WriteStep::fsync) ++syncs;
            return 0;
        });
        EXPECT_TRUE(write_file_atomically("a.dat", std::string("x"), c.options));
        EXPECT_EQ(syncs, c.syncs);
    }
}

TEST_F(AtomicFile, APreparedFileShowsNothingUntilItsCommit) {
    ASSERT_TRUE(write_file_atomically("plan.sch", std::string("old"), USER_FILE));
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.open("plan.sch", USER_FILE));
    std::fputs("new", writer.stream());
    // Prepare can succeed or fail on its own while the old content still stands; only the commit
    // makes the new content visible.
    ASSERT_TRUE(writer.prepare());
    EXPECT_EQ(content("plan.sch"), "old");
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(content("plan.sch"), "new");
    EXPECT_EQ(names_in("."), std::set<std::string>{"plan.sch"});

    // A device takes the bytes at the commit, not as they are written.
    const int out = ::open("log", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The writer is used again after its commit, this time on a descriptor, where no rename can
    // hide the bytes, so they have to be held back until the commit.
    ASSERT_TRUE(writer.open("/proc/self/fd/" + std::to_string(out), USER_FILE));
    std::fputs("held", writer.stream());
    ASSERT_TRUE(writer.prepare());
    EXPECT_EQ(content("log"), "");
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(content("log"), "held");
    ::close(out);

    ASSERT_TRUE(writer.open("plan.sch", USER_FILE));
    std::fputs("dropped", writer.stream());
    ASSERT_TRUE(writer.prepare());
    // A prepared file can still be given up: the content of the earlier commit stays and no
    // temporary remains.
    writer.discard();
    EXPECT_EQ(content("plan.sch"), "new");
    EXPECT_EQ(names_in("."), (std::set<std::string>{"plan.sch", "log"}));
}

}  // namespace
}  // namespace qm
