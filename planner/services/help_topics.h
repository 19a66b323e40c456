#pragma once
// The help we ship with the planner: the manual, one page per help context number of its
// dialogs besides its pages on how the planner works, and which page a request opens.
#include <string>
#include <vector>

#include "common/winsys/ws_model.h"

namespace qm {

extern const char* const HELP_FILE;  // "./finance.hlp", the name every help request gives

struct HelpTopic {
    unsigned long context;
    const char* dialog;  // the dialog's name, as its title shows it; the title of its page
    const char* page;    // the page's file name in the manual
};

const std::vector<HelpTopic>& help_topics();

extern const char* const CONTENTS_PAGE;      // "index.html": the contents, for Help > Table Of Contents
extern const char* const HELP_ON_HELP_PAGE;  // "help.html": using the help window

// The page of the manual that a request opens: its dialog's page, or the contents for a
// context number that has none.
std::string help_topic_text(const HelpRequest& request);

}  // namespace qm
