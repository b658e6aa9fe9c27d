// printf-style formatting into a std::string, always in the C locale so that the texts the
// program shows ("315000000.000000") do not change with the user's LC_NUMERIC.
#ifndef SWEEPDEMO_PLATFORM_FORMAT_H
#define SWEEPDEMO_PLATFORM_FORMAT_H

#include <cstdarg>
#include <string>

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

#endif
