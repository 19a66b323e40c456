#pragma once
// The help we ship with the planner: one short topic per help context number of its
// dialogs, and the list of them that the contents and help-on-help requests show.
#include <string>
#include <vector>

#include "common/winsys/ws_model.h"

namespace qm {

extern const char* const HELP_FILE;  // "./finance.hlp", the name every help request gives

struct HelpTopic {
    unsigned long context;
    const char* dialog;  // the dialog's name, as its title shows it
    const char* text;    // what it is for, in plain words
};

const std::vector<HelpTopic>& help_topics();

// What the help window shows for a request.
std::string help_topic_text(const HelpRequest& request);

}  // namespace qm
