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
    const bool plain = value == 0.0 || (magnitude >= 1e-3 && magnitude < 1e15);
    auto [end, ec] = plain ? std::to_chars(text.data(), text.data() + text.size(), value,
                                           std::chars_format::fixed)
                           : std::to_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? std::string(text.data(), end) : std::string("?");
}

}  // namespace

CallLine::CallLine(std::string_view operation) : operation_(operation) {}

void CallLine::Next(std::string_view name) {
    if (!arguments_.empty()) {
        arguments_ += ", ";
    }
    arguments_ += name;
    arguments_ += '=';
}

CallLine& CallLine::Arg(std::string_view name, double value) {
    Next(name);
    arguments_ += Shortest(value);
    return *this;
}

CallLine& CallLine::Arg(std::string_view name, int32_t value) {
    Next(name);
    arguments_ += std::to_string(value);
    return *this;
}

CallLine& CallLine::Arg(std::string_view name, const void* pointer) {
    Next(name);
    arguments_ += pointer ? "buffer" : "null";
    return *this;
}

CallLine& CallLine::Output(std::string_view name, double value) {
    outputs_ += ' ';
    outputs_ += name;
    outputs_ += "->";
    outputs_ += Shortest(value);
    return *this;
}

CallLine& CallLine::Output(std::string_view name, int32_t value) {
    outputs_ += ' ';
    outputs_ += name;
    outputs_ += "->";
    outputs_ += std::to_string(value);
    return *this;
}

CallLine& CallLine::Mark(std::string_view word) {
    outputs_ += ' ';
    outputs_ += word;
    return *this;
}

CallLine& CallLine::Reason(int32_t code) {
    outputs_ += " (";
    outputs_ += DescribeResult(code);
    outputs_ += ')';
    return *this;
}

std::string CallLine::WithCode(int32_t code) const {
    return operation_ + '(' + arguments_ + ") = " + std::to_string(code) + " (" +
           DescribeResult(code) + ')' + outputs_;
}

std::string CallLine::WithCount(int32_t count) const {
    return operation_ + '(' + arguments_ + ") = " + std::to_string(count) + outputs_;
}

}  // namespace xemba_sim
