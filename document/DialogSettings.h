// The settings a trace was measured with, by the names the runner gives its options: which
// option answers which dialog control, how a list item is spelled, and a confirmed dialog's
// members as "center-mhz=315 span-khz=100 fft=1024".
#ifndef SWEEPDEMO_DOCUMENT_DIALOGSETTINGS_H
#define SWEEPDEMO_DOCUMENT_DIALOGSETTINGS_H

#include <span>
#include <string>
#include <vector>

class CDialog;

// One option that answers a dialog control: typed into an edit field, or one of a list's items
// by its key (the key's position is the item's index).
struct DialogOption {
    const char* name;  // "--center-mhz"
    int templateId;
    int controlId;
    const char* what = "";  // what --help says a front-end option sets, before its default
};

// The keys of the option's list items ("below150" for "< 150 MHz"), in the list's order, as its
// dialog template holds them; empty for an edit field.
std::vector<std::string> ListSpellings(const DialogOption& option);

// The options that answer the controls of one dialog template, in the order the settings are
// described; empty for a template without any.
std::span<const DialogOption> DialogOptionsOf(int templateId);

// The members of a confirmed dialog as its controls would show them, one name=value per option
// of its template, with the option's name less its "--": "atten-db=10 mixer=above150".
std::string DescribeConfirmedDialog(CDialog& dialog);

#endif
