// Response data as IEEE 488.2 writes it: numbers in plain decimal notation, lists joined with
// commas, and binary data as a definite-length block.
#ifndef SWEEPDEMO_SCPI_RESPONSEFORMAT_H
#define SWEEPDEMO_SCPI_RESPONSEFORMAT_H

#include <cstdint>
#include <span>
#include <string>

#include "Session.h"

namespace scpi {

// The shortest fixed-notation text that reads back as the same double: "-87.25", "315000000".
// NaN reads 9.91E+37 and an infinity +-9.9E+37, as SCPI-99 has them.
std::string FormatNumber(double value);
void AppendNumber(std::string& out, double value);

// The values as the session's format asks: ASCii as a comma-separated list, REAL,32 or REAL,64
// as a block of IEEE floats in the session's byte order.
void AppendValues(std::string& out, std::span<const double> values, const Session& session);
void AppendValues(std::string& out, std::span<const int32_t> values, const Session& session);

}  // namespace scpi

#endif
