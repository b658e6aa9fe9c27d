/*
 * Finds texts by number in a constant table and cuts newline-separated fields out of them.
 * FindString scans the table and returns a pointer to a literal; StringField builds on it and
 * returns a view into that same literal, so neither allocates and both results last for the whole
 * run. A missing number gives null from the first and an empty view from the second.
 */
#include "StringTable.h"

#include "resource.h"

namespace {

// Numbers have to be unique: the search stops at the first match, so a second entry with the same
// number would be unreachable.
struct StringEntry {
    unsigned id;
    const char* text;
};

// Shared by the sixteen numbers from 57616 (ID_FILE_MRU_FILE1) to 57631. It holds no newline, so
// field 0 is the whole text and field 1 is empty.
constexpr const char* kOpenThisDocument = "Open this document";

// In ascending order of number.
const StringEntry kStrings[] = {
    {IDP_OLE_INIT_FAILED,
     "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {IDR_MAINFRAME, "SweepDemo\n\nSweepDemo\n\n\nSweepDemo.Document\nSweepDemo.Document"},
    {AFX_IDS_APP_TITLE, "SweepDemo"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_CLOSE, "Close the active document\nClose"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_PAGE_SETUP, "Change the printing options\nPage Setup"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_PRINT_DIRECT, "Print the active document using current options\nQuick Print"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
    {ID_FILE_MRU_FILE1, kOpenThisDocument},
    {ID_FILE_MRU_FILE2, kOpenThisDocument},
    {ID_FILE_MRU_FILE3, kOpenThisDocument},
    {ID_FILE_MRU_FILE4, kOpenThisDocument},
    {57620, kOpenThisDocument},
    {57621, kOpenThisDocument},
    {57622, kOpenThisDocument},
    {57623, kOpenThisDocument},
    {57624, kOpenThisDocument},
    {57625, kOpenThisDocument},
    {57626, kOpenThisDocument},
    {57627, kOpenThisDocument},
    {57628, kOpenThisDocument},
    {57629, kOpenThisDocument},
    {57630, kOpenThisDocument},
    {57631, kOpenThisDocument},
    {57632, "Erase the selection\nErase"},
    {57633, "Erase everything\nErase All"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {57636, "Find the specified text\nFind"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {57640, "Repeat the last action\nRepeat"},
    {57641, "Replace specific text with different text\nReplace"},
    {57642, "Select the entire document\nSelect All"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {57644, "Redo the previously undone action\nRedo"},
    {57653, "Split the active window into panes\nSplit"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {59136, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {59140, "OVR"},
    {59141, "REC"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle Status Bar"},
    {61184, "Change the window size"},
    {61185, "Change the window position"},
    {61186, "Reduce the window to an icon"},
    {61187, "Enlarge the window to full size"},
    {61188, "Switch to the next document window"},
    {61189, "Switch to the previous document window"},
    {61190, "Close the active window and prompts to save the documents"},
    {61202, "Restore the window to normal size"},
    {61203, "Activate Task List"},
    {61445, "Close print preview mode\nCancel Preview"},
};

}  // namespace

const char* FindString(unsigned id) {
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id) return entry.text;
    }
    return nullptr;
}

// For IDR_MAINFRAME, index 5 skips five newlines and gives "SweepDemo.Document"; index 1 gives an
// empty field, and index 7 runs out of newlines and is empty too. A caller can't tell an empty
// field from a missing one.
std::string_view StringField(unsigned id, int index) {
    const char* text = FindString(id);
    // Null has to be caught before the view is built, since a string_view can't be made from a
    // null pointer. A negative index would skip the loop and wrongly return field 0.
    if (text == nullptr || index < 0) return {};
    std::string_view rest(text);
    for (; index > 0; --index) {
        const auto newline = rest.find('\n');
        if (newline == std::string_view::npos) return {};
        // When the newline is the last character this leaves an empty rest, which is a valid empty
        // field.
        rest.remove_prefix(newline + 1);
    }
    // The last field has no newline after it; find then gives npos, and substr takes everything
    // that is left.
    return rest.substr(0, rest.find('\n'));
}
