// The ten operations as the programs link them: each makes its call in the instrument host. Its
// scalar arguments travel by value, the values its pointers point to go and come back, and its
// sample buffers are handed over where they lie, in shared memory. A buffer that lies elsewhere
// goes through a shared copy made for the call.
#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>

#include "InstrumentBuffers.h"
#include "InstrumentHost.h"
#include "XembaOperations.h"

namespace {

using namespace xemba;
using namespace xemba::host;

// One buffer of a call, where the host finds it; a buffer outside shared memory is copied into
// one for the call and back after it.
class CallBuffer {
public:
    CallBuffer(void* buffer, size_t bytes) : m_buffer(buffer), m_bytes(bytes) {
        std::optional<SharedPlace> place = FindSharedBuffer(buffer);
        if (!place) {
            m_copy = AllocateInstrumentBuffer(bytes, 0);
            std::memcpy(m_copy, buffer, bytes);
            place = FindSharedBuffer(m_copy);
        }
        m_fd = place ? place->fd : -1;
        m_span = BufferSpan{place ? place->offset : 0,
                            std::min<uint64_t>(bytes, place ? place->bytes : 0)};
    }
    ~CallBuffer() { ReleaseInstrumentBuffer(m_copy); }
    CallBuffer(const CallBuffer&) = delete;
    CallBuffer& operator=(const CallBuffer&) = delete;

    int Fd() const { return m_fd; }
    const BufferSpan& Span() const { return m_span; }
    // After the call: what the library wrote, where the caller looks for it.
    void Return() const {
        if (m_copy != nullptr) std::memcpy(m_buffer, m_copy, m_bytes);
    }

private:
    void* m_buffer;
    size_t m_bytes;
    void* m_copy = nullptr;
    int m_fd = -1;
    BufferSpan m_span;
};

template <Operation kOperation, class... Args>
int32_t CallOnHost(Args... args) {
    constexpr const OperationInfo& info = Info(kOperation);
    const std::tuple<Args...> arguments(args...);
    Request request;
    request.kind = RequestKind::kCall;
    request.operation = static_cast<uint32_t>(kOperation);
    InstrumentHost::CallTitle title{info.name};
    std::unique_ptr<CallBuffer> buffers[kMaxBuffers];
    int fds[kMaxBuffers] = {};
    [&]<size_t... I>(std::index_sequence<I...>) {
        [[maybe_unused]] const auto pack =
            [&]<size_t index>(std::integral_constant<size_t, index>) {
                const auto argument = std::get<index>(arguments);
                constexpr int buffer = BufferIndex(info, index);
                if constexpr (buffer < 0) {
                    request.arguments[index] = Packed(argument);
                } else {
                    request.arguments[index].isNull = argument == nullptr ? 1 : 0;
                    if (argument == nullptr) return;
                    const int64_t capacity =
                        std::max<int64_t>(CapacityAt(arguments, info.buffers[buffer].capacity), 0);
                    title.capacities[buffer] = capacity;
                    title.elements[buffer] = info.buffers[buffer].elements;
                    buffers[buffer] = std::make_unique<CallBuffer>(
                        argument, static_cast<size_t>(capacity) * sizeof(*argument));
                    request.buffers[request.bufferCount] = buffers[buffer]->Span();
                    fds[request.bufferCount++] = buffers[buffer]->Fd();
                }
            };
        (pack(std::integral_constant<size_t, I>()), ...);
    }
    (std::index_sequence_for<Args...>());

    const Reply reply = InstrumentHost::Get().Exchange(request, fds, request.bufferCount, title);

    [&]<size_t... I>(std::index_sequence<I...>) {
        [[maybe_unused]] const auto unpack = [&]<size_t index>(
                                                 std::integral_constant<size_t, index>) {
            const auto argument = std::get<index>(arguments);
            using Argument = decltype(argument);
            if constexpr (std::is_pointer_v<Argument>) {
                constexpr int buffer = BufferIndex(info, index);
                if constexpr (buffer >= 0) {
                    if (buffers[buffer]) buffers[buffer]->Return();
                } else if (argument != nullptr) {
                    *argument = Unpacked<std::remove_pointer_t<Argument>>(reply.arguments[index]);
                }
            }
        };
        (unpack(std::integral_constant<size_t, I>()), ...);
    }
    (std::index_sequence_for<Args...>());
    return reply.result;
}

}  // namespace

extern "C" {

#define XEMBA_FORWARDER(name, parameters, arguments, buffers) \
    int32_t name parameters {                                 \
        return CallOnHost<Operation::name> arguments;         \
    }
XEMBA_OPERATIONS(XEMBA_FORWARDER)
#undef XEMBA_FORWARDER

}  // extern "C"
