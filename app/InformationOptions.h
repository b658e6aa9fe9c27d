// --help and --version of sweepdemo. They are answered before Qt starts, so they need no display
// and open no window.
#ifndef SWEEPDEMO_APP_INFORMATIONOPTIONS_H
#define SWEEPDEMO_APP_INFORMATIONOPTIONS_H

#include <cstdio>
#include <optional>

// When an argument before any "--" is -h, --help or --version, prints the help or the version
// line to `out` (help first) and gives the exit status; else nothing.
std::optional<int> AnswerInformationOptions(int argc, char** argv, std::FILE* out);

#endif
