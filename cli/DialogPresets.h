// What a dialog the runner answers shows when it opens, read through the dialog's own exchange:
// the value an option takes when it is not given.
#ifndef SWEEPDEMO_CLI_DIALOGPRESETS_H
#define SWEEPDEMO_CLI_DIALOGPRESETS_H

#include <string>

#include "CliOptions.h"

// The preset of the option's control as the command line spells it: an edit field's text as the
// dialog shows it, a list item's key. Empty for a dialog the runner does not answer.
std::string PresetAnswer(const DialogOption& option);

#endif
