// The key sequence Qt knows for an entry of an accelerator table.
#ifndef SWEEPDEMO_PLATFORM_QT_ACCELERATORKEYS_H
#define SWEEPDEMO_PLATFORM_QT_ACCELERATORKEYS_H

#include <QKeySequence>

#include "AcceleratorTable.h"

// Letters, digits, Backspace, Insert, Delete and F1 to F24 with Ctrl, Shift and Alt; an empty
// sequence for a key this table format has but the program never uses.
QKeySequence KeySequenceFor(const Accelerator& accelerator);

#endif
