#include <gtest/gtest.h>

#include <set>
#include <string>

#include "planner/services/help_topics.h"

namespace qm {
namespace {

// The context numbers that the planner's dialogs ask for, with their dialogs.
struct Context {
    unsigned long number;
    const char* dialog;
};
const Context CONTEXTS[] = {
    {513, "Edit Accounts"},
    {518, "Account Information"},
    {514, "View / Edit Scenario"},
    {517, "Initital Data"},
    {516, "Withdrawal"},
    {257, "Deposit"},
    {261, "Transfer"},
    {260, "Loan"},
    {259, "Mortgage"},
    {262, "Fundamentals"},
    {515, "Financial Schedule"},
    {1536, "Mortgage Calculator"},
    {1537, "Refinance Analysis"},
};

TEST(HelpTopics, EveryContextNumberHasItsDialogsTopic) {
    EXPECT_EQ(help_topics().size(), std::size(CONTEXTS)) << "one topic per context number";
    std::set<unsigned long> seen;
    for (const HelpTopic& t : help_topics()) EXPECT_TRUE(seen.insert(t.context).second) << t.context;
    for (const Context& c : CONTEXTS) {
        const std::string text = help_topic_text({0, HELP_FILE, HELP_CONTEXT, c.number});
        EXPECT_EQ(text.rfind(std::string(c.dialog) + "\n\n", 0), 0u) << c.number << ": " << text;
        EXPECT_GT(text.size(), std::string(c.dialog).size() + 40) << c.number << " says what the dialog is for";
    }
}

TEST(HelpTopics, ContentsAndHelpOnHelpListEveryTopic) {
    for (unsigned command : {HELP_INDEX, HELP_HELPONHELP}) {
        const std::string text = help_topic_text({0, HELP_FILE, command, 0});
        for (const Context& c : CONTEXTS)
            EXPECT_NE(text.find(std::string("  ") + c.dialog + "\n"), std::string::npos) << c.dialog;
    }
    EXPECT_NE(help_topic_text({0, HELP_FILE, HELP_HELPONHELP, 0}), help_topic_text({0, HELP_FILE, HELP_INDEX, 0}));
    const std::string unknown = help_topic_text({0, HELP_FILE, HELP_CONTEXT, 4242});
    EXPECT_NE(unknown.find("No help topic"), std::string::npos);
    EXPECT_NE(unknown.find("  Withdrawal\n"), std::string::npos);
}

}  // namespace
}  // namespace qm
