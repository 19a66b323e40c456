#include "planner/services/help_topics.h"

namespace qm {

const char* const HELP_FILE = "./finance.hlp";

const std::vector<HelpTopic>& help_topics() {
    static const std::vector<HelpTopic> topics = {
        {513, "Edit Accounts",
         "Lists the scenario's accounts with their type, rate, amount and access order. ADD and EDIT open "
         "Account Information for one account; DELETE removes an account that no event needs. \"Sort by "
         "withdrawal order\" lists the accounts in the order in which withdrawals take money from them."},
        {518, "Account Information",
         "The name, initial amount, rate, random minimum and maximum rates, access order and type of one "
         "account, and whether early withdrawals from it are subject to the penalty."},
        {514, "View / Edit Scenario",
         "The scenario in words: the initial rates, then every event by age. Double-click a line or press EDIT "
         "to change it, DELETE to remove an event, RUN to run the plan."},
        {517, "Initital Data",
         "Your start age and end age for the projection, and the balances and average rates of the account "
         "classes, which come from the accounts."},
        {516, "Withdrawal",
         "Money taken out of the savings accounts every year from a start age to an end age, or once; it can "
         "grow with inflation, and a smart withdrawal shrinks after years of poor random returns."},
        {257, "Deposit", "Money paid into one account every year from a start age to an end age, or once."},
        {261, "Transfer",
         "Money moved from one account to another every year from a start age to an end age, or once."},
        {260, "Loan", "A loan taken at an age and paid into one account, with its rate, term and monthly payment."},
        {259, "Mortgage",
         "A property bought or refinanced at an age: amount, down payment or equity, rate, term, property taxes, "
         "closing costs, appreciation and the age at which it is sold."},
        {262, "Fundamentals",
         "From an age on, a new tax rate, a new inflation rate and, if you choose, a new rate for one account."},
        {515, "Financial Schedule",
         "The result of a run: one row per year with the balances and net worth, then the year's events and "
         "settlement. Show detailed results and Show accounts add more lines; the buttons edit the scenario and "
         "run again, save or print the schedule, start the graphs or run with random rates."},
        {1536, "Mortgage Calculator",
         "Works out the monthly payment of a mortgage from its amount, down payment, rate and term, and can add "
         "it to the plan as a mortgage."},
        {1537, "Refinance Analysis",
         "Compares keeping an existing mortgage with refinancing it: the new amount and payment, the cost of "
         "refinancing and the months until it pays for itself."},
    };
    return topics;
}

namespace {

std::string topic_list() {
    std::string list = "Topics (each window's HELP button opens its own):\n";
    for (const HelpTopic& t : help_topics()) list += std::string("  ") + t.dialog + "\n";
    return list;
}

}  // namespace

std::string help_topic_text(const HelpRequest& request) {
    switch (request.command) {
        case HELP_INDEX: return "Quillmoor help\n\n" + topic_list();
        case HELP_HELPONHELP:
            return "Using help\n\nEvery dialog of the planner has a HELP button that opens a short topic about "
                   "that dialog in this window. Help > Table Of Contents shows the list below.\n\n" +
                   topic_list();
        case HELP_CONTEXT:
            for (const HelpTopic& t : help_topics())
                if (t.context == request.data) return std::string(t.dialog) + "\n\n" + t.text;
            break;
        default: break;
    }
    return "No help topic for this request.\n\n" + topic_list();
}

}  // namespace qm
