// The settings a trace was measured with, by the names the runner gives its options: which
// option answers which dialog control, how a list item is spelled, and a confirmed dialog's
// members as "center-mhz=315 span-khz=100 fft=1024".
#ifndef SWEEPDEMO_DOCUMENT_DIALOGSETTINGS_H
#define SWEEPDEMO_DOCUMENT_DIALOGSETTINGS_H

#include <span>
#include <string>
#include <string_view>
#include <vector>

class CDialog;

// One option that answers a dialog control: typed into an edit field, or one of a list's items
// by its spelling (the spelling's position is the item's index).
struct DialogOption {
    const char* name;  // "--center-mhz"
    int templateId;
    int controlId;
};

// How a list item of a dialog is spelled on the command line: in lower case, without spaces or
// the unit after a number, a "<" or ">" as "below" or "above". "10 dB" is 10, "< 150 MHz" is
// below150, "Mid" is mid.
std::string CommandLineSpelling(std::string_view item);
// The spellings of the option's list items, in the list's order, as its dialog template holds
// them; empty for an edit field.
std::vector<std::string> ListSpellings(const DialogOption& option);

// The options that answer the controls of one dialog template, in the order the settings are
// described; empty for a template without any.
std::span<const DialogOption> DialogOptionsOf(int templateId);

// The members of a confirmed dialog as its controls would show them, one name=value per option
// of its template, with the option's name less its "--": "atten-db=10 mixer=above150".
std::string DescribeConfirmedDialog(CDialog& dialog);

#endif
