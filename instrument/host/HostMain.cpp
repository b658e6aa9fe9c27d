// sweepdemo-instrument-host: loads libxemba.so.1 (it is linked against it, so the loader finds it
// by the programs' own search) and makes the calls its program sends over the socket on
// descriptor 3, until that socket closes. A crash, an exit or a hang of the library's code ends
// this process and nothing else. Each sample buffer of a call is mapped from its memfd to end at
// an inaccessible page, so that a write past it faults at once; the fault is told to the program
// before the process dies of it.
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "HostProtocol.h"
#include "InstrumentLibrary.h"

namespace {

using namespace xemba;
using namespace xemba::host;

// The inaccessible pages after the buffers of the call under way, for the fault handler.
struct GuardPage {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
};
GuardPage guards[kMaxBuffers];

size_t PageBytes() {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

void OnFault(int signal, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (uint32_t b = 0; b < kMaxBuffers; ++b) {
        if (address >= guards[b].begin.load() && address < guards[b].end.load()) {
            Reply reply;
            reply.kind = ReplyKind::kWrotePast;
            reply.buffer = b;
            [[maybe_unused]] const ssize_t sent =
                send(kSocketDescriptor, &reply, sizeof reply, MSG_NOSIGNAL);
        }
    }
    // The process dies of the signal as it would have: returning runs the faulting code again.
    ::signal(signal, SIG_DFL);
}

void InstallFaultHandlers() {
    static std::vector<char> stack(64 * 1024);
    stack_t alternate{};
    alternate.ss_sp = stack.data();
    alternate.ss_size = stack.size();
    sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, nullptr);
    sigaction(SIGBUS, &action, nullptr);
}

// A buffer of a call, mapped from its memfd with the inaccessible page after it. The mapping is
// kept for the next call that hands over the same span of the same memfd, as a series of sweeps
// into one trace buffer does.
class MappedBuffer {
public:
    MappedBuffer(int fd, const BufferSpan& span) : m_span(span) {
        struct stat status {};
        if (fstat(fd, &status) == 0) {
            m_device = status.st_dev;
            m_inode = status.st_ino;
        }
        const size_t page = PageBytes();
        const size_t first = span.offset / page * page;
        const size_t end = (span.offset + span.bytes + page - 1) / page * page;
        m_length = end - first + page;
        void* region = mmap(nullptr, m_length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (region == MAP_FAILED) return;
        m_region = static_cast<char*>(region);
        if (end > first && mmap(m_region, end - first, PROT_READ | PROT_WRITE,
                                MAP_SHARED | MAP_FIXED | MAP_POPULATE, fd,
                                static_cast<off_t>(first)) == MAP_FAILED) {
            return;
        }
        m_data = m_region + (span.offset - first);
        m_guardBegin = reinterpret_cast<uintptr_t>(m_region + (end - first));
    }
    ~MappedBuffer() {
        if (m_region != nullptr) munmap(m_region, m_length);
    }
    MappedBuffer(const MappedBuffer&) = delete;
    MappedBuffer& operator=(const MappedBuffer&) = delete;

    bool IsOf(int fd, const BufferSpan& span) const {
        struct stat status {};
        return m_data != nullptr && fstat(fd, &status) == 0 && status.st_dev == m_device &&
               status.st_ino == m_inode && span.offset == m_span.offset &&
               span.bytes == m_span.bytes;
    }
    void* Data() const { return m_data; }
    // Tells the fault handler where its inaccessible page lies.
    void Guard(GuardPage& guard) const {
        guard.begin.store(m_guardBegin);
        guard.end.store(m_guardBegin + (m_guardBegin != 0 ? PageBytes() : 0));
    }

private:
    BufferSpan m_span;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    char* m_region = nullptr;
    size_t m_length = 0;
    void* m_data = nullptr;
    uintptr_t m_guardBegin = 0;
};

// The mapping of each buffer argument's last call.
std::optional<MappedBuffer> mapped[kMaxBuffers];

template <class T>
struct Slot {
    T value{};
    T Get() const { return value; }
};
template <class T>
struct Slot<T*> {
    T value{};
    T* pointer = nullptr;
    T* Get() const { return pointer; }
};

// Calls `function` with the request's arguments and its mapped buffers.
template <class... Args>
Reply Invoke(int32_t (*function)(Args...), const OperationInfo& info, const Request& request,
             void* const* buffers) {
    Reply reply;
    std::tuple<Slot<Args>...> slots;
    [&]<size_t... I>(std::index_sequence<I...>) {
        [[maybe_unused]] const auto fill =
            [&]<size_t index>(std::integral_constant<size_t, index>) {
                auto& slot = std::get<index>(slots);
                const Argument& argument = request.arguments[index];
                using Parameter = std::tuple_element_t<index, std::tuple<Args...>>;
                if constexpr (std::is_pointer_v<Parameter>) {
                    using Element = std::remove_pointer_t<Parameter>;
                    const int buffer = BufferIndex(info, index);
                    if (argument.isNull != 0) {
                        slot.pointer = nullptr;
                    } else if (buffer >= 0) {
                        slot.pointer = static_cast<Element*>(buffers[buffer]);
                    } else {
                        slot.value = Unpacked<Element>(argument);
                        slot.pointer = &slot.value;
                    }
                } else {
                    slot.value = Unpacked<Parameter>(argument);
                }
            };
        (fill(std::integral_constant<size_t, I>()), ...);
        reply.result = function(std::get<I>(slots).Get()...);
        [[maybe_unused]] const auto give =
            [&]<size_t index>(std::integral_constant<size_t, index>) {
                using Parameter = std::tuple_element_t<index, std::tuple<Args...>>;
                if constexpr (std::is_pointer_v<Parameter>) {
                    const auto& slot = std::get<index>(slots);
                    if (slot.pointer == &slot.value) reply.arguments[index] = Packed(slot.value);
                }
            };
        (give(std::integral_constant<size_t, I>()), ...);
    }
    (std::index_sequence_for<Args...>());
    return reply;
}

// Makes the call the request names on the library's own operation, looked up at its first call.
Reply Dispatch(const Request& request, void* const* data) {
    const OperationInfo& info = kOperations[request.operation];
    switch (static_cast<Operation>(request.operation)) {
#define XEMBA_HOST_CASE(name, parameters, arguments, buffers)                  \
    case Operation::name: {                                                    \
        static const auto operation =                                          \
            reinterpret_cast<decltype(&name)>(FindInstrumentOperation(#name)); \
        return Invoke(operation, info, request, data);                         \
    }
        XEMBA_OPERATIONS(XEMBA_HOST_CASE)
#undef XEMBA_HOST_CASE
    }
    return Reply{};
}

Reply Call(const Request& request, const int* fds, size_t fdCount) {
    void* data[kMaxBuffers] = {};
    const OperationInfo& info = kOperations[request.operation];
    for (size_t b = 0, next = 0; b < kMaxBuffers && next < request.bufferCount && next < fdCount;
         ++b) {
        if (info.buffers[b].pointer < 0 || request.arguments[info.buffers[b].pointer].isNull != 0) {
            continue;
        }
        if (!mapped[b] || !mapped[b]->IsOf(fds[next], request.buffers[next])) {
            mapped[b].reset();
            mapped[b].emplace(fds[next], request.buffers[next]);
        }
        mapped[b]->Guard(guards[b]);
        data[b] = mapped[b]->Data();
        ++next;
    }
    const Reply reply = Dispatch(request, data);
    // No page is a guard between calls.
    for (GuardPage& guard : guards) {
        guard.begin.store(0);
        guard.end.store(0);
    }
    return reply;
}

void SendReply(const Reply& reply, const std::string& text = {}) {
    std::string packet(reinterpret_cast<const char*>(&reply), sizeof reply);
    packet += text.substr(0, kMaxPacket - sizeof reply);
    [[maybe_unused]] const ssize_t sent =
        send(kSocketDescriptor, packet.data(), packet.size(), MSG_NOSIGNAL);
}

// The next request. One that follows the last reply closely (the sweep after its count) is read
// without sleeping first.
ssize_t ReceiveRequest(msghdr& message) {
    const auto spinUntil = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
    for (;;) {
        const bool spinning = std::chrono::steady_clock::now() < spinUntil;
        const ssize_t got =
            recvmsg(kSocketDescriptor, &message, MSG_CMSG_CLOEXEC | (spinning ? MSG_DONTWAIT : 0));
        if (got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return got;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Ends with the program, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc < 2 || std::to_string(getppid()) != argv[1]) return 1;
    InstallFaultHandlers();
    // What the library prints reaches the program's standard error as it prints it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (;;) {
        Request request;
        iovec in{&request, sizeof request};
        msghdr message{};
        message.msg_iov = &in;
        message.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxBuffers)] = {};
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = ReceiveRequest(message);
        // The program has ended or let go: what the library printed goes out, and nothing of
        // the library runs any more.
        if (got <= 0) {
            std::fflush(nullptr);
            _exit(0);
        }
        int fds[kMaxBuffers] = {};
        size_t fdCount = 0;
        for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
             header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) continue;
            fdCount = std::min((header->cmsg_len - CMSG_LEN(0)) / sizeof(int), kMaxBuffers);
            std::memcpy(fds, CMSG_DATA(header), fdCount * sizeof(int));
        }
        if (static_cast<size_t>(got) != sizeof request) _exit(2);
        switch (request.kind) {
            case RequestKind::kCall:
                SendReply(request.operation < kOperationCount ? Call(request, fds, fdCount)
                                                              : Reply{});
                break;
            case RequestKind::kCheck: {
                const auto refusal = CheckInstrumentLibrary();
                Reply reply;
                reply.kind = refusal ? ReplyKind::kText : ReplyKind::kNoText;
                SendReply(reply, refusal.value_or(""));
                break;
            }
            case RequestKind::kDescribe: {
                Reply reply;
                reply.kind = ReplyKind::kText;
                SendReply(reply, DescribeInstrumentLibrary());
                break;
            }
        }
        for (size_t i = 0; i < fdCount; ++i) close(fds[i]);
    }
}
