/*
 * Maps help requests to pages of the manual through one fixed table of context numbers, which
 * help_topic_text searches from the top.
 */
#include "planner/services/help_topics.h"

namespace qm {

const char* const HELP_FILE = "./finance.hlp";
const char* const CONTENTS_PAGE = "index.html";
const char* const HELP_ON_HELP_PAGE = "help.html";

// Built on the first call and kept, so references to it stay valid. Context numbers must be
// unique, since the first match wins; the order does not affect the lookup.
const std::vector<HelpTopic>& help_topics() {
    static const std::vector<HelpTopic> topics = {
        {513, "Edit Accounts", "edit-accounts.html"},
        {518, "Account Information", "account-information.html"},
        {514, "View / Edit Scenario", "scenario-view.html"},
        {517, "Initital Data", "initial-values.html"},
        {516, "Withdrawal", "withdrawal.html"},
        {257, "Deposit", "deposit.html"},
        {261, "Transfer", "transfer.html"},
        {260, "Loan", "loan.html"},
        {259, "Mortgage", "mortgage.html"},
        {262, "Fundamentals", "fundamentals.html"},
        {515, "Financial Schedule", "schedule.html"},
        {1536, "Mortgage Calculator", "mortgage-calculator.html"},
        {1537, "Refinance Analysis", "refinance.html"},
        {1538, "Chance of Success", "chance.html"},
        {1539, "Inflation Calculator", "inflation-calculator.html"},
        {1540, "Compare Scenarios", "compare.html"},
        {1541, "Historical Test", "history.html"},
    };
    return topics;
}

// A HELP_CONTEXT request with 516 gives "withdrawal.html". A number missing from the table, or
// another command, falls through to the contents page.
std::string help_topic_text(const HelpRequest& request) {
    if (request.command == HELP_HELPONHELP) return HELP_ON_HELP_PAGE;
    if (request.command == HELP_CONTEXT)
        for (const HelpTopic& t : help_topics())
            if (t.context == request.data) return t.page;
    return CONTENTS_PAGE;
}

}  // namespace qm
