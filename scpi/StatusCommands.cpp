// The common commands of IEEE 488.2 and the system's error queue and version.
#include <algorithm>
#include <cmath>

#include "CommandHandlers.h"
#include "InstrumentLibrary.h"
#include "Parameters.h"
#include "ResponseFormat.h"
#include "VersionRecord.h"

namespace scpi::handlers {
namespace {

// A field of *IDN? may not hold the separators of the response.
std::string IdentityField(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == ',' || c == ';' || c == '\n'; }, ' ');
    return text;
}

Result NoParameters(UnitContext& c) {
    return ExpectParameters(c.unit, 0);
}

// A query's answer that is a whole number, such as a register's value.
Result AnswerInteger(UnitContext& c, int value) {
    if (auto error = NoParameters(c)) return error;
    c.response += std::to_string(value);
    return std::nullopt;
}

Result ReadRegister(UnitContext& c, int& value) {
    double number = 0.0;
    if (auto error = ReadNumber(c.unit, Quantity::Plain, {0, 255, 0}, number)) return error;
    if (number < 0 || number > 255) return Error{kDataOutOfRange, "a register holds 0 to 255"};
    value = static_cast<int>(std::lround(number));
    return std::nullopt;
}

}  // namespace

// The library is the one the program started with: its answer is worked out once.
Result Identify(UnitContext& c) {
    if (auto error = NoParameters(c)) return error;
    static const std::string identity = [] {
        const bool simulated = DescribeInstrumentLibrary().find("(simulated") != std::string::npos;
        // The version record names no maker: the program that serves the analyzer stands for it.
        return std::string("SweepDemo,RV80,") + (simulated ? "SIMULATED" : "0") + "," +
               IdentityField(GetVersionRecord().productVersionText);
    }();
    c.response += identity;
    return std::nullopt;
}

Result Reset(UnitContext& c) {
    if (auto error = NoParameters(c)) return error;
    c.analyzer.Preset();
    c.session.format = DataFormat::Ascii;
    c.session.swapped = false;
    if (auto error = c.analyzer.Configure()) return error;
    if (!c.analyzer.Document().m_bTGPresent) return std::nullopt;
    return c.analyzer.SetTrackingAttenuation(c.analyzer.Settings().tgAttenuationDb);
}

Result ClearStatus(UnitContext& c) {
    if (auto error = NoParameters(c)) return error;
    c.session.Clear();
    return std::nullopt;
}

// Every command has ended when the next one starts: operations never overlap here.
Result OperationComplete(UnitContext& c) {
    if (auto error = NoParameters(c)) return error;
    c.session.SetEvent(kOperationComplete);
    return std::nullopt;
}

Result OperationCompleteQuery(UnitContext& c) {
    if (auto error = NoParameters(c)) return error;
    c.response += '1';
    return std::nullopt;
}

Result Wait(UnitContext& c) {
    return NoParameters(c);
}

Result EventStatusQuery(UnitContext& c) {
    // Read only once the parameters pass: reading clears the register.
    if (auto error = NoParameters(c)) return error;
    c.response += std::to_string(c.session.TakeEventStatus());
    return std::nullopt;
}

Result EventEnable(UnitContext& c) {
    return ReadRegister(c, c.session.eventEnable);
}

Result EventEnableQuery(UnitContext& c) {
    return AnswerInteger(c, c.session.eventEnable);
}

Result StatusByteQuery(UnitContext& c) {
    return AnswerInteger(c, c.session.StatusByte());
}

Result ServiceEnable(UnitContext& c) {
    return ReadRegister(c, c.session.serviceEnable);
}

Result ServiceEnableQuery(UnitContext& c) {
    return AnswerInteger(c, c.session.serviceEnable);
}

// The analyzer passed Initialize and Configure before the server listened: 0, passed.
Result SelfTestQuery(UnitContext& c) {
    if (auto error = NoParameters(c)) return error;
    c.response += '0';
    return std::nullopt;
}

Result NextErrorQuery(UnitContext& c) {
    if (auto error = NoParameters(c)) return error;
    c.response += FormatError(c.session.Pop());
    return std::nullopt;
}

Result ErrorCountQuery(UnitContext& c) {
    if (auto error = NoParameters(c)) return error;
    c.response += std::to_string(c.session.ErrorCount());
    return std::nullopt;
}

Result VersionQuery(UnitContext& c) {
    if (auto error = NoParameters(c)) return error;
    c.response += "1999.0";
    return std::nullopt;
}

}  // namespace scpi::handlers
