// One line of the call log: the operation, its arguments in order, what it wrote back and its
// result, e.g. "XEMBA_GetFastSweepCount(startHz=300000000, stopHz=400000000, fftSize=64) = 569".
#ifndef SWEEPDEMO_SIMULATOR_CALLLINE_H
#define SWEEPDEMO_SIMULATOR_CALLLINE_H

#include <cstdint>
#include <string>
#include <string_view>

namespace xemba_sim {

class CallLine {
public:
    explicit CallLine(std::string_view operation);

    CallLine& Arg(std::string_view name, double value);
    CallLine& Arg(std::string_view name, int32_t value);
    // Pointers are logged as "null" or "buffer": addresses would make logs differ run to run.
    CallLine& Arg(std::string_view name, const void* pointer);
    // A value the call wrote back through a pointer argument.
    CallLine& Output(std::string_view name, double value);
    CallLine& Output(std::string_view name, int32_t value);
    // A word the call's line ends with, such as "overload".
    CallLine& Mark(std::string_view word);
    // Why a count operation answered 0.
    CallLine& Reason(int32_t code);

    // The finished line with the operation's result code and its description.
    std::string WithCode(int32_t code) const;
    // The finished line with the point count a count operation returned.
    std::string WithCount(int32_t count) const;

private:
    void Next(std::string_view name);

    std::string m_arguments;
    std::string m_outputs;
    std::string m_operation;
};

}  // namespace xemba_sim

#endif
