// The factors from the dialogs' units of frequency to the library's hertz.
#ifndef SWEEPDEMO_DOCUMENT_FREQUENCYUNITS_H
#define SWEEPDEMO_DOCUMENT_FREQUENCYUNITS_H

inline constexpr double kMHzToHz = 1000000.0;
inline constexpr double kKHzToHz = 1000.0;

#endif
