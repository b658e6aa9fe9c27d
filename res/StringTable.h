// The string table: the application's own texts and the framework's standard ones, by number.
// A string whose number is a command's is that command's prompt: the status-bar text, then a
// newline and a short name.
#ifndef SWEEPDEMO_RES_STRINGTABLE_H
#define SWEEPDEMO_RES_STRINGTABLE_H

#include <string_view>

// The string with this number, or null when the table has none.
const char* FindString(unsigned id);

// Field `index` (from 0) of a string whose fields are separated by newlines; empty when the
// string or the field does not exist. Field 0 of a prompt is its status-bar text.
std::string_view StringField(unsigned id, int index);

// The fields of a document string (string IDR_MAINFRAME), for StringField.
enum DocStringField : int {
    kDocWindowTitle = 0,
    kDocName = 1,
    kDocFileNewName = 2,
    kDocFilterName = 3,
    kDocFilterExt = 4,
    kDocFileTypeId = 5,
    kDocFileTypeName = 6,
};

#endif
