/*
 * Builds a log line from two texts that grow separately: the arguments, and what follows the
 * result. Calls chain because each adder returns the object, and WithCode or WithCount joins the
 * pieces at the end. Outputs may therefore be added before the result is known, yet print after
 * it.
 */
#include "CallLine.h"

#include <array>
#include <charconv>
#include <cmath>

#include "ResultCode.h"

namespace xemba_sim {
namespace {

// The shortest text that reads back as the same double; frequencies in plain digits.
std::string Shortest(double value) {
    std::array<char, 64> text{};
    const double magnitude = std::abs(value);
    // Zero needs its own test since it fails the lower bound. 300000000 stays in plain digits,
    // where the shortest form would be 3e+08; NaN fails every comparison and takes the other
    // branch.
    const bool plain = value == 0.0 || (magnitude >= 1e-3 && magnitude < 1e15);
    auto [end, ec] = plain ? std::to_chars(text.data(), text.data() + text.size(), value,
                                           std::chars_format::fixed)
                           : std::to_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? std::string(text.data(), end) : std::string("?");
}

}  // namespace

CallLine::CallLine(std::string_view operation) : m_operation(operation) {}

void CallLine::Next(std::string_view name) {
    // The separator goes before every argument but the first, so none trails.
    if (!m_arguments.empty()) {
        m_arguments += ", ";
    }
    m_arguments += name;
    m_arguments += '=';
}

CallLine& CallLine::Arg(std::string_view name, double value) {
    Next(name);
    m_arguments += Shortest(value);
    return *this;
}

CallLine& CallLine::Arg(std::string_view name, int32_t value) {
    Next(name);
    m_arguments += std::to_string(value);
    return *this;
}

CallLine& CallLine::Arg(std::string_view name, const void* pointer) {
    Next(name);
    m_arguments += pointer ? "buffer" : "null";
    return *this;
}

CallLine& CallLine::Output(std::string_view name, double value) {
    m_outputs += ' ';
    m_outputs += name;
    m_outputs += "->";
    m_outputs += Shortest(value);
    return *this;
}

CallLine& CallLine::Output(std::string_view name, int32_t value) {
    m_outputs += ' ';
    m_outputs += name;
    m_outputs += "->";
    m_outputs += std::to_string(value);
    return *this;
}

CallLine& CallLine::Mark(std::string_view word) {
    m_outputs += ' ';
    m_outputs += word;
    return *this;
}

// Joins the outputs, so with WithCount it directly follows the count, as in "= 0 (reason)", only
// if no output was added earlier.
CallLine& CallLine::Reason(int32_t code) {
    m_outputs += " (";
    m_outputs += DescribeResult(code);
    m_outputs += ')';
    return *this;
}

std::string CallLine::WithCode(int32_t code) const {
    return m_operation + '(' + m_arguments + ") = " + std::to_string(code) + " (" +
           DescribeResult(code) + ')' + m_outputs;
}

std::string CallLine::WithCount(int32_t count) const {
    return m_operation + '(' + m_arguments + ") = " + std::to_string(count) + m_outputs;
}

}  // namespace xemba_sim
