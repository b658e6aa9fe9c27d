// What one connection has of its own: its error queue, its event status and the format its
// traces are sent in. Only one thread works on a session at a time.
#ifndef SWEEPDEMO_SCPI_SESSION_H
#define SWEEPDEMO_SCPI_SESSION_H

#include <cstddef>
#include <deque>

#include "ScpiError.h"

namespace scpi {

enum class DataFormat { Ascii, Real32, Real64 };

// Bits of the standard event status register.
inline constexpr int kOperationComplete = 1 << 0;
inline constexpr int kQueryError = 1 << 2;
inline constexpr int kDeviceError = 1 << 3;
inline constexpr int kExecutionErrorBit = 1 << 4;
inline constexpr int kCommandErrorBit = 1 << 5;
// Bits of the status byte.
inline constexpr int kErrorAvailable = 1 << 2;
inline constexpr int kEventSummary = 1 << 5;
inline constexpr int kServiceRequest = 1 << 6;

class Session {
public:
    // The queue holds this many; a further error replaces the last with -350.
    static constexpr size_t kQueueLength = 10;

    // Queues the error and sets its class's bit in the event status.
    void Push(Error error);
    // The oldest error, or 0,"No error".
    Error Pop();
    size_t ErrorCount() const { return m_errors.size(); }
    void Clear();  // *CLS

    // The event status register, cleared by reading it.
    int TakeEventStatus();
    void SetEvent(int bits) { m_eventStatus |= bits; }
    int StatusByte() const;

    int eventEnable = 0;    // *ESE
    int serviceEnable = 0;  // *SRE
    DataFormat format = DataFormat::Ascii;
    bool swapped = false;  // FORMat:BORDer SWAPped: least significant byte first

private:
    std::deque<Error> m_errors;
    int m_eventStatus = 0;
};

}  // namespace scpi

#endif
