// What the programs and the instrument host say to each other over their socket: one request,
// one reply, each a single packet. A call's scalar arguments travel by value; its sample
// buffers stay in shared memory, each passed as a memfd (alongside the packet) and the span of
// it that the buffer takes. The same templates pack the arguments on one side and unpack them on
// the other, from the operation's own signature and its entry in XembaOperations.h.
#ifndef SWEEPDEMO_INSTRUMENT_HOSTPROTOCOL_H
#define SWEEPDEMO_INSTRUMENT_HOSTPROTOCOL_H

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "XembaOperations.h"

namespace xemba::host {

// The descriptor the host finds its socket on.
constexpr int kSocketDescriptor = 3;
// Room for a packet: the reply and its text (a check's message names a few paths).
constexpr size_t kMaxPacket = 64 * 1024;

struct Argument {
    double real = 0.0;
    int64_t integer = 0;
    uint32_t isNull = 0;  // a null pointer argument
};

struct BufferSpan {
    uint64_t offset = 0;  // into its memfd
    uint64_t bytes = 0;   // the capacity the call gives it
};

enum class RequestKind : uint32_t { kCall, kCheck, kDescribe };

struct Request {
    RequestKind kind = RequestKind::kCall;
    uint32_t operation = 0;
    Argument arguments[kMaxArguments];
    BufferSpan buffers[kMaxBuffers];
    uint32_t bufferCount = 0;  // and as many descriptors with the packet, in order
};

enum class ReplyKind : uint32_t {
    kReturned,   // a call returned: `result` and the values that came back
    kWrotePast,  // a call wrote past `buffer`: the host ends next
    kText,       // the text after the reply: the check's refusal or the description
    kNoText,     // the check found nothing against the library
};

struct Reply {
    ReplyKind kind = ReplyKind::kReturned;
    int32_t result = 0;
    uint32_t buffer = 0;
    Argument arguments[kMaxArguments];
};

// Whether argument `index` of the operation is one of its sample buffers, and which.
constexpr int BufferIndex(const OperationInfo& info, size_t index) {
    for (size_t b = 0; b < kMaxBuffers; ++b) {
        if (info.buffers[b].pointer == static_cast<int>(index)) return static_cast<int>(b);
    }
    return -1;
}

// An argument's value as it travels.
template <class T>
Argument Packed(T value) {
    Argument argument;
    if constexpr (std::is_pointer_v<T>) {
        if (value == nullptr) {
            argument.isNull = 1;
        } else {
            argument = Packed(*value);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        argument.real = value;
    } else {
        argument.integer = value;
    }
    return argument;
}

template <class T>
T Unpacked(const Argument& argument) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(argument.real);
    } else {
        return static_cast<T>(argument.integer);
    }
}

// The capacity, in elements, that argument `index` of these gives; a null pointer gives none.
template <class Tuple>
int64_t CapacityAt(const Tuple& arguments, int index) {
    int64_t capacity = 0;
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((static_cast<int>(I) == index ? void(capacity = Packed(std::get<I>(arguments)).integer)
                                       : void()),
         ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Tuple>>());
    return capacity;
}

}  // namespace xemba::host

#endif
