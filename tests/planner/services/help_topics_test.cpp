// Every help context number the planner's code asks for opens a page of the manual that
// names its dialog; the contents and help on help have pages of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "planner/services/help_topics.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Needs QM_SOURCE_DIR in the environment, naming the directory that holds planner and docs/manual.
fs::path source_dir() { return std::getenv("QM_SOURCE_DIR"); }

// A file that cannot be opened reads as an empty string, so a missing page shows up later as an
// empty title or a link not found.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The numbers of the HELP_... constants in the planner's sources ("HELP_LOAN = 260"),
// with the file each comes from.
std::map<unsigned long, std::string> context_numbers_in_code() {
    std::map<unsigned long, std::string> numbers;
    // Matches only a decimal number followed by a semicolon, under a name of capitals and
    // underscores. A constant written in another form is not seen by the scan.
    const std::regex constant(R"(\bHELP_[A-Z_]+\s*=\s*([0-9]+)\s*;)");
    for (const auto& entry : fs::recursive_directory_iterator(source_dir() / "planner")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string text = read_file(entry.path());
        // The iterator points into text, which must stay alive through the loop. A number found
        // twice keeps the file read last; the file name serves the failure messages only.
        for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m)
            numbers[std::stoul((*m)[1])] = entry.path().filename().string();
    }
    return numbers;
}

std::string page_title(const std::string& page) {
    const std::string html = read_file(source_dir() / "docs" / "manual" / page);
    const std::size_t open = html.find("<title>");
    const std::size_t close = html.find("</title>");
    if (open == std::string::npos || close == std::string::npos) return "";
    // 7 is the length of "<title>". For "<title>Loan</title>" open is 0 and close is 11, so 4
    // characters are taken from position 7: "Loan".
    return html.substr(open + 7, close - open - 7);
}

TEST(HelpTopics, EveryContextNumberOfTheCodeOpensThePageOfItsDialog) {
    const auto numbers = context_numbers_in_code();
    // Without this floor a scan that found nothing would let the first loop over the numbers pass
    // without checking one.
    ASSERT_GE(numbers.size(), 13u) << "the scan found the dialogs' context numbers";
    std::set<unsigned long> listed;
    // insert reports false for a number already there, so two topics may not share one.
    for (const HelpTopic& t : help_topics()) EXPECT_TRUE(listed.insert(t.context).second) << t.context;
    for (const auto& [number, file] : numbers) {
        EXPECT_TRUE(listed.count(number)) << number << " of " << file << " has no topic";
        const std::string page = help_topic_text({0, HELP_FILE, HELP_CONTEXT, number});
        // A number without a topic falls back to the contents page, so any other page shows it was
        // really looked up.
        EXPECT_NE(page, CONTENTS_PAGE) << number << " of " << file;
    }
    for (const HelpTopic& t : help_topics()) {
        EXPECT_TRUE(numbers.count(t.context)) << t.context << " is asked for by no code";
        EXPECT_EQ(help_topic_text({0, HELP_FILE, HELP_CONTEXT, t.context}), t.page);
        EXPECT_EQ(page_title(t.page), t.dialog) << t.page << " is titled with its dialog's name";
    }
}

TEST(HelpTopics, ContentsHelpOnHelpAndUnknownNumbersHaveTheirPages) {
    EXPECT_EQ(help_topic_text({0, HELP_FILE, HELP_INDEX, 0}), std::string(CONTENTS_PAGE));
    EXPECT_EQ(help_topic_text({0, HELP_FILE, HELP_HELPONHELP, 0}), std::string(HELP_ON_HELP_PAGE));
    EXPECT_EQ(help_topic_text({0, HELP_FILE, HELP_CONTEXT, 4242}), std::string(CONTENTS_PAGE));
    EXPECT_EQ(page_title(CONTENTS_PAGE), "Contents");
    EXPECT_EQ(page_title(HELP_ON_HELP_PAGE), "Using help");
    const std::string contents = read_file(source_dir() / "docs" / "manual" / CONTENTS_PAGE);
    // The link must stand in the contents page exactly in this form, with double quotes and the
    // bare page name.
    for (const HelpTopic& t : help_topics())
        EXPECT_NE(contents.find(std::string("href=\"") + t.page + "\""), std::string::npos) << t.page;
}

}  // namespace
}  // namespace qm
