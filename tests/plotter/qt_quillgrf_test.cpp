/*
 * Runs the built quillgrf as a separate process and checks its exit status, its standard error and
 * the files it leaves. The fixture puts a 12-point run.tmp in a temporary working directory, and
 * the tests pass relative names from there. run() overwrites err_ each time, so a message has to
 * be checked before the next run. The failure tests share one contract: status 2 and a single line
 * of error, with any old picture untouched.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plotter/plot_tables.h"
#include "qt_image_colours.h"
#include "support/file_size_limit.h"
#include "support/pdf_text.h"
#include "support/printer_config.h"
#include "support/run_program.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// The built program, run in a working directory of its own on a data file written here.
class Quillgrf : public ::testing::Test {
protected:
    // Not named plotinf.tmp, so a run without a file argument finds no data unless the test writes
    // that file itself.
    void SetUp() override { write_data("run.tmp", 12); }

    // A net-worth file of `points` years with two accounts, as the planner writes it.
    static void write_data(const char* path, int points) {
        // ASSERT_NE returns from the function on failure, which works only in one that returns
        // void.
        std::FILE* f = std::fopen(path, "w");
        ASSERT_NE(f, nullptr);
        // The point count is written as a decimal, so 12 becomes 12.00, followed by the number of
        // accounts and a line for each name.
        std::fprintf(f, "1\nFile: plan.ret\nDate: 3/5/26\nTime: 1:00:00 PM \n%.2f\n2\nChecking\nBrokerage\n",
                     static_cast<double>(points));
        // Each point is two values on lines of their own, then 20 on one line: 7 from the first
        // call, whose trailing space joins them to the 13 of the second. For p = 2 the lines start
        // 2000.00, 5200.00 and 62.00 22000.00.
        for (int p = 0; p < points; ++p) {
            std::fprintf(f, "%.2f\n%.2f\n", 1000.0 * p, 5000.0 + 100 * p);
            std::fprintf(f, "%.2f %.2f %.2f %.2f %.2f %.2f %.2f ", 60.0 + p, 20000.0 + 1000 * p, 500.0, 0.0, 0.0, 0.0,
                         30000.0 + 5000 * p);
            std::fprintf(f, "%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", 9000.0, 1000.0,
                         8000.0, 0.0, 7000.0, 6000.0, 500.0, 300.0, 200.0, 0.0, 0.0, 0.0, 0.0);
        }
        std::fputs("Done\n899\n", f);
        std::fclose(f);
    }

    // Runs the built quillgrf with the arguments; keeps what it wrote on standard error.
    int run(const std::vector<std::string>& args) {
        // Standard output is dropped here, so the help test calls run_program itself.
        const ProgramResult r = run_program(built_program("quillgrf"), args);
        err_ = r.err;
        return r.exit_status;
    }

    TempWorkingDir dir_;
    std::string err_;
};

TEST_F(Quillgrf, ExportsThePictureAtTheWindowsSize) {
    ASSERT_EQ(run({"--export", "graph.png", "run.tmp"}), 0) << err_;
    EXPECT_EQ(err_, "");
    const QImage image("graph.png");
    // A file that cannot be read gives a null image, so this comes before the size checks.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 600);
    EXPECT_EQ(image.height(), 450);
    EXPECT_TRUE(has_colour(image, lpColor[1]));
}

TEST_F(Quillgrf, ExportsAnyFormSizeAndGraph) {
    ASSERT_EQ(run({"--export", "line.png", "--line", "--size", "900x320", "--type", "2", "run.tmp"}), 0) << err_;
    const QImage line("line.png");
    EXPECT_EQ(line.size(), QSize(900, 320));
    EXPECT_TRUE(has_colour(line, lpColor[1]));
    EXPECT_TRUE(has_colour(line, lpColor[2]));

    // The number is a point's index: 12 points allow 0 to 11.
    ASSERT_EQ(run({"--export", "pie.png", "--pie", "3", "run.tmp"}), 0) << err_;
    EXPECT_TRUE(has_colour(QImage("pie.png"), lpColor[2]));  // investment accounts' slice

    ASSERT_EQ(run({"--export", "accounts.svg", "--accounts", "0", "run.tmp"}), 0) << err_;
    ASSERT_EQ(run({"--export", "graph.pdf", "run.tmp"}), 0) << err_;
    EXPECT_EQ(read_file("graph.pdf").substr(0, 4), "%PDF");
    // SVG is text, so the account's name can be searched for in the file itself.
    EXPECT_NE(read_file("accounts.svg").find("Brokerage"), std::string::npos);
}

// Names of temporary files that a write left in the directory.
std::vector<std::string> temporaries_in(const fs::path& dir) {
    // Looks at dir itself and not below it. The paths are returned, not a count, so a failed
    // comparison names the files.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(".quillmoor-", 0) == 0) left.push_back(entry.path().string());
    return left;
}

// Each entry serves as the file extension and, in the replacement test, as the key to the expected
// first bytes.
const char* const PICTURE_FORMATS[] = {"png", "svg", "pdf"};

// Each way a picture cannot be written: one line with the system's reason, exit 2, the
// old picture as it was and nothing else left behind.
TEST_F(Quillgrf, AFailedExportLeavesTheOldPictureAsItWas) {
    // FullDisk is imitated by a limit on file size, which is why its expected reason is "File too
    // large". Unprivileged takes away the directory's write permission.
    enum class Fault { None, FullDisk, Unprivileged };
    struct Case {
        const char* name;
        const char* directory;  // of the picture; made here unless it is to be missing
        Fault fault;
        const char* reason;
    };
    const Case cases[] = {
        {"a missing directory", "no/such/dir", Fault::None, "No such file or directory"},
        {"a full disk", ".", Fault::FullDisk, "File too large"},
        {"a directory the user may not write", "locked", Fault::Unprivileged, "Permission denied"},
    };
    // A read-only directory holds for root only when the program runs as another user.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    // Replaces the whole mode. Reading by others is what lets user 65534 open the data file.
    fs::permissions("run.tmp", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::create_directory("locked");
    for (const Case& c : cases) {
        for (const char* format : PICTURE_FORMATS) {
            SCOPED_TRACE(std::string(c.name) + ", " + format);
            const std::string picture = std::string(c.directory) + "/graph." + format;
            const std::string old = std::string("old ") + format + " picture\n";
            // The missing directory has no old picture to set up, and the checks after the run
            // skip it in the same way.
            if (fs::exists(c.directory)) {
                // The pass for the previous format took write permission from "locked". Without
                // giving it back, the old svg and pdf pictures could not be put there.
                fs::permissions(c.directory, fs::perms::owner_all, fs::perm_options::add);
                std::ofstream(picture) << old;
                // Leaves mode 0666, so the picture itself is writable by anyone and the refusal
                // must come from its directory.
                fs::permissions(picture, fs::perms::all &
                                             ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
            }
            std::vector<std::string> args = {"--export", picture, "run.tmp"};
            int status = -1;
            if (c.fault == Fault::Unprivileged) {
                fs::permissions(c.directory, fs::perms::owner_write, fs::perm_options::remove);
                // Root is not held back by permission bits, so as root the program is run under
                // another user. An ordinary user can run it directly.
                if (geteuid() == 0) {
                    // A copy here, where that user can reach it wherever the build lies.
                    fs::copy_file(built_program("quillgrf"), "quillgrf", fs::copy_options::overwrite_existing);
                    // Puts setpriv's options and the program's path in front, giving setpriv
                    // --reuid=65534 ... quillgrf --export picture run.tmp.
                    args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups",
                                               (dir_.path() / "quillgrf").string()});
                    const ProgramResult r = run_program("/usr/bin/setpriv", args);
                    status = r.exit_status;
                    // This branch does not go through run(), so err_ is set by hand for the checks
                    // below.
                    err_ = r.err;
                } else {
                    status = run(args);
                }
            } else if (c.fault == Fault::FullDisk) {
                // A local of this block, so it is gone before the next case is set up.
                const FileSizeLimit nearly_full(1024);
                status = run(args);
            } else {
                status = run(args);
            }
            EXPECT_EQ(status, 2);
            // The path is repeated as it was given: the full disk case expects "quillgrf: cannot
            // write ./graph.png: File too large".
            EXPECT_EQ(err_, "quillgrf: cannot write " + picture + ": " + c.reason + "\n");
            if (fs::exists(c.directory)) {
                EXPECT_EQ(read_file(picture), old);
                EXPECT_EQ(temporaries_in(c.directory), std::vector<std::string>{});
            }
        }
    }
    // A failed export must not create the missing directories on its way.
    EXPECT_FALSE(fs::exists("no"));
    EXPECT_EQ(temporaries_in("."), std::vector<std::string>{});
}

TEST_F(Quillgrf, AnExportReplacesTheOldPictureWholeAndKeepsItsMode) {
    const std::map<std::string, std::string> starts = {{"png", "\x89PNG"}, {"svg", "<?xml"}, {"pdf", "%PDF"}};
    for (const char* format : PICTURE_FORMATS) {
        SCOPED_TRACE(format);
        const std::string picture = std::string("graph.") + format;
        std::ofstream(picture) << "an old picture that is longer than nothing\n";
        // Mode 0640 is one that a newly made file would hardly get by default, so finding it
        // afterwards shows that it was carried over.
        fs::permissions(picture, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        ASSERT_EQ(run({"--export", picture, "run.tmp"}), 0) << err_;
        EXPECT_EQ(err_, "");
        const std::string bytes = read_file(picture);
        // The old text starts with none of these signatures, so a match means that the new picture
        // took its place.
        EXPECT_EQ(bytes.substr(0, starts.at(format).size()), starts.at(format));
        EXPECT_EQ(fs::status(picture).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    EXPECT_FALSE(QImage("graph.png").isNull());
    EXPECT_NE(read_file("graph.svg").find("</svg>"), std::string::npos) << "the whole picture";
    EXPECT_NE(read_file("graph.pdf").find("%%EOF"), std::string::npos) << "the whole picture";
    EXPECT_EQ(temporaries_in("."), std::vector<std::string>{});
}

// A file the planner did not finish, or no plot file at all: nothing to draw. The
// window still opens such a file (an empty frame); the commands say so instead.
TEST_F(Quillgrf, AnExportOrPrintOfAFileWithoutDataSaysSo) {
    // The garbage bytes need the explicit length 12 because they contain zero bytes, and "\x7f"
    // stands apart because the E of ELF would be read as another hex digit. header.tmp announces
    // 12 points and holds none; done.tmp adds the closing lines but still no points.
    const std::pair<const char*, std::string> files[] = {
        {"empty.tmp", ""},
        {"garbage.tmp", std::string("\x7f"
                                    "ELF\x02\x01\x01\0\0\0\xff\xfe",
                                    12)},
        {"header.tmp", "1\nFile: plan.ret\nDate: 3/5/26\nTime: 1:00:00 PM \n12.00\n2\nChecking\nBrokerage\n"},
        {"done.tmp", "1\nFile: plan.ret\nDate: 3/5/26\nTime: 1:00:00 PM \n12.00\n2\nChecking\nBrokerage\nDone\n899\n"},
    };
    // One old picture serves all four files, so the single check after the loop covers every
    // export.
    std::ofstream("graph.png") << "old picture\n";
    // Printing would go into the working directory, which is where Graph.pdf is looked for at the
    // end.
    const PrinterConfig config(dir_.path(), std::string("PDF,pdf,."));
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        std::ofstream(name, std::ios::binary) << bytes;
        const std::string said = std::string("quillgrf: the plot data file '") + name + "' holds no data\n";
        EXPECT_EQ(run({"--export", "graph.png", name}), 2);
        EXPECT_EQ(err_, said);
        EXPECT_EQ(run({"--print", name}), 2);
        EXPECT_EQ(err_, said);
    }
    EXPECT_EQ(read_file("graph.png"), "old picture\n");
    EXPECT_FALSE(fs::exists("Graph.pdf"));
}

TEST_F(Quillgrf, HelpNamesTheWaysToStartItWithoutOpeningAWindow) {
    // Help goes to standard output, which run() does not keep.
    const ProgramResult r = run_program(built_program("quillgrf"), {"--help"});
    EXPECT_EQ(r.exit_status, 0);
    for (const char* word : {"--export", "--print", "--type", "--accounts", "--pie", "--size", "DATAFILE"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST_F(Quillgrf, DataFileDefaultsToPlotinf) {
    // The run below names no data file, so it has to find this one by its default name.
    write_data("plotinf.tmp", 5);
    ASSERT_EQ(run({"--export", "graph.png"}), 0) << err_;
    EXPECT_FALSE(QImage("graph.png").isNull());
}

TEST_F(Quillgrf, FailuresGiveOneLineAndStatusTwo) {
    const std::vector<std::vector<std::string>> failing = {
        {"--export", "graph.png", "missing.tmp"},  // no such data file
        {"--export", "graph.png", "."},            // a directory
        {"--export", "graph.png"},                 // no plotinf.tmp here
        {"--export", "graph.gif", "run.tmp"},      // a format it cannot write
        {"--export", "graph.png", "--type", "9", "run.tmp"},
        {"--export", "graph.png", "--pie", "12", "run.tmp"},  // 12 points: no index 12
        {"--export", "graph.png", "--accounts", "1", "run.tmp"},
        {"--export", "no/dir/graph.png", "run.tmp"},  // cannot be written
    };
    for (const auto& args : failing) {
        std::string joined;
        for (const std::string& a : args) joined += a + " ";
        EXPECT_EQ(run(args), 2) << joined;
        // Needed beside the next check: for an empty string find gives npos and size() - 1 wraps
        // round to the same value, so that check alone would pass.
        EXPECT_FALSE(err_.empty()) << joined;
        // The first newline is also the last character, which means exactly one line.
        EXPECT_EQ(err_.find('\n'), err_.size() - 1) << joined << ": " << err_;
    }
    EXPECT_EQ(read_file("graph.png"), "");  // nothing written
}

TEST_F(Quillgrf, PrintsTheGraphOnTheDefaultPrinter) {
    // Made beforehand because a printer whose directory is missing is refused, as the print
    // failures below show.
    fs::create_directory("prints");
    // The third field is the directory that the PDF goes into.
    const PrinterConfig config(dir_.path(), std::string("PDF,pdf,prints"));
    ASSERT_EQ(run({"--print", "--line", "run.tmp"}), 0) << err_;
    // A successful print also reports on standard error, so err_ is not empty here although the
    // status is 0.
    EXPECT_EQ(err_, "quillgrf: The graph was printed into " + (dir_.path() / "prints").string() +
                        " as the PDF file Graph.pdf. (Print Graph)\n");
    const std::string text = pdf_text("prints/Graph.pdf");
    EXPECT_NE(text.find("NET WORTH"), std::string::npos) << text;
    EXPECT_NE(text.find("Investment Accounts"), std::string::npos);

    ASSERT_EQ(run({"--print", "--accounts", "0", "run.tmp"}), 0) << err_;
    // The second print is read under the same name as the first, so it has to have replaced it.
    EXPECT_NE(pdf_text("prints/Graph.pdf").find("Brokerage"), std::string::npos);
}

TEST_F(Quillgrf, PrintFailuresGiveOneLineAndStatusTwo) {
    // named is a part of the message that must appear, enough to tell which cause was reported.
    struct Case {
        std::optional<std::string> device;
        std::vector<std::string> args;
        std::string named;
    };
    // The first three cases fail on the printer's settings. The last three have a usable printer
    // and fail on the arguments or the data file.
    const Case cases[] = {
        {std::string(",,,"), {"--print", "run.tmp"}, "Cannot get printer context"},
        {std::string("PDF,pdf,no/such/dir"), {"--print", "run.tmp"}, "Cannot get printer context"},
        {std::string("PDF,pdf,/proc"), {"--print", "run.tmp"}, "cannot write PDF pages into /proc: "},
        {std::string("PDF,pdf,."), {"--print", "--size", "10x10", "run.tmp"}, "--size"},
        {std::string("PDF,pdf,."), {"--print", "--export", "g.png", "run.tmp"}, "--export"},
        {std::string("PDF,pdf,."), {"--print", "missing.tmp"}, "missing.tmp"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so one case's printer does not carry over to the next.
        const PrinterConfig config(dir_.path(), c.device);
        EXPECT_EQ(run(c.args), 2) << c.named;
        EXPECT_EQ(err_.find('\n'), err_.size() - 1) << err_;
        // Also catches an empty message, which the line check above would let through.
        EXPECT_NE(err_.find(c.named), std::string::npos) << err_;
        EXPECT_EQ(err_.find("DEBUG"), std::string::npos) << err_;
    }
    EXPECT_FALSE(fs::exists("Graph.pdf"));
}

// A FIFO or an endless device as plotrange.tmp held the export up for ever.
TEST_F(Quillgrf, ARangeFileThatIsNoRegularFileIsRefusedAtOnce) {
    // Opening a FIFO for reading waits for a writer, and none comes here, so its type has to be
    // found out before an ordinary open.
    ASSERT_EQ(mkfifo("plotrange.tmp", 0600), 0);
    EXPECT_EQ(run({"--export", "range.png", "--type", "6"}), 2);
    EXPECT_EQ(err_, "quillgrf: cannot read the range file 'plotrange.tmp': it is not a regular file\n");
    fs::remove("plotrange.tmp");
    // Here the name is a link, so the check has to look at its target. /dev/zero opens at once but
    // never reaches an end.
    fs::create_symlink("/dev/zero", "plotrange.tmp");
    EXPECT_EQ(run({"--export", "range.png", "--type", "6"}), 2);
    EXPECT_EQ(err_, "quillgrf: cannot read the range file 'plotrange.tmp': it is not a regular file\n");
    EXPECT_FALSE(fs::exists("range.png"));
}

// SIGXFSZ ended the export without a word: it is the write error it stands for.
TEST_F(Quillgrf, AFileSizeLimitIsAWriteErrorThatKeepsTheOldPicture) {
    std::ofstream("graph.png") << "old\n";
    // The shell sets the limit and then exec puts the program in its place, so the status is the
    // program's own. The argument after the script becomes $0, and quoting it there keeps a path
    // with spaces whole.
    const ProgramResult r = run_program(
        "/bin/sh", {"-c", "ulimit -f 1; exec \"$0\" --export graph.png run.tmp", built_program("quillgrf")});
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(r.err, "quillgrf: cannot write graph.png: File too large\n");
    EXPECT_EQ(read_file("graph.png"), "old\n");
}

}  // namespace
}  // namespace qm::test
