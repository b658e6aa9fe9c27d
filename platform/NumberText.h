// Numbers as the dialogs show and read them, independent of the user's locale.
#ifndef SWEEPDEMO_PLATFORM_NUMBERTEXT_H
#define SWEEPDEMO_PLATFORM_NUMBERTEXT_H

#include <optional>
#include <string>
#include <string_view>

// The whole text, less surrounding blanks, as a finite double in C notation ("315", " 3.15e2 ");
// nothing for empty text, trailing garbage, "nan", "inf" or a value that overflows.
std::optional<double> ParseDouble(std::string_view text);

// General notation with up to 15 significant digits: 315 reads "315", 0.01 reads "0.01".
std::string FormatDouble(double value);

#endif
