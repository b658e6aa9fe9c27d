#include "InstrumentHost.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "InstrumentBuffers.h"
#include "InstrumentLost.h"

extern char** environ;

namespace {

using namespace xemba::host;

// How often a waiting call asks its cutoff.
constexpr int kCutoffPollMs = 50;
// How long a call's answer is looked for without sleeping.
constexpr std::chrono::microseconds kSpinFor{50};
// How long a host that was let go has to end by itself.
constexpr int kEndWithinMs = 500;

// The host sits beside the programs: libexec/ next to their bin/, so that it has the same
// runpath, and so the same search for libxemba.so.1.
std::string HostProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "sweepdemo-instrument-host";
    return (self.parent_path().parent_path() / "libexec" / "sweepdemo-instrument-host").string();
}

// Whether the process ends within `ms`, waited for without polling where the kernel can say it.
bool EndsWithin(pid_t pid, int ms) {
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (process < 0) {
        for (int waited = 0; waited < ms; ++waited) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
            usleep(1000);
        }
        return false;
    }
    pollfd ending{process, POLLIN, 0};
    int ready;
    while ((ready = poll(&ending, 1, ms)) < 0 && errno == EINTR) {
    }
    close(process);
    return ready > 0;
}

std::string ErrorText(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

}  // namespace

InstrumentHost& InstrumentHost::Get() {
    static InstrumentHost host;
    return host;
}

InstrumentHost::~InstrumentHost() {
    // The host ends when its socket closes; one stuck in a call is given a moment, not waited for.
    if (m_socket >= 0) close(m_socket);
    const pid_t pid = m_pid.exchange(0);
    if (pid <= 0) return;
    if (!EndsWithin(pid, kEndWithinMs)) kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void InstrumentHost::Start() {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
        throw InstrumentLost(ErrorText("The instrument host cannot be started", errno) + ".");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pair[1], kSocketDescriptor);
    // Its standard output goes to standard error: nothing it prints mixes with what the program
    // writes there.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A process group of its own, so that the terminal's Ctrl-C reaches the program alone, which
    // decides what becomes of the call; and the signals as a fresh program has them.
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const std::string program = HostProgram();
    const std::string parent = std::to_string(getpid());
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(parent.c_str()),
                          nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pair[1]);
    if (spawned != 0) {
        close(pair[0]);
        throw InstrumentLost("The instrument host " + program +
                             " cannot be started: " + std::strerror(spawned) + ".");
    }
    m_socket = pair[0];
    m_pid.store(pid);
    m_started.store(true);
    m_stopRequested.store(false);
    ShareInstrumentBuffers();
}

void InstrumentHost::StartEarly() {
    const std::lock_guard lock(m_mutex);
    if (m_socket >= 0) return;
    try {
        Start();
    } catch (const InstrumentLost&) {
        // Told when the program first asks.
    }
}

void InstrumentHost::Ended() {
    close(m_socket);
    m_socket = -1;
    const pid_t pid = m_pid.exchange(0);
    m_status = 0;
    while (pid > 0 && waitpid(pid, &m_status, 0) < 0 && errno == EINTR) {
    }
}

void InstrumentHost::ThrowLost(const CallTitle& title, int wrotePast) {
    const std::string call = title.name;
    if (wrotePast >= 0) {
        throw InstrumentLost(call + " wrote past the " +
                             std::to_string(title.capacities[wrotePast]) + " " +
                             title.elements[wrotePast] + " it was given");
    }
    if (m_stopRequested.load()) {
        throw InstrumentLost("the instrument library did not return from " + call +
                             " and was stopped");
    }
    if (WIFSIGNALED(m_status)) {
        throw InstrumentLost("the instrument library crashed in " + call + " (" +
                             strsignal(WTERMSIG(m_status)) + ")");
    }
    throw InstrumentLost("the instrument library ended its process in " + call + " (exit status " +
                         std::to_string(WEXITSTATUS(m_status)) + ")");
}

xemba::host::Reply InstrumentHost::Exchange(const Request& request, const int* fds, size_t fdCount,
                                            const CallTitle& title, std::string* text) {
    const std::lock_guard lock(m_mutex);
    if (m_socket < 0) Start();

    iovec out{const_cast<Request*>(&request), sizeof request};
    msghdr message{};
    message.msg_iov = &out;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * xemba::kMaxBuffers)] = {};
    if (fdCount > 0) {
        message.msg_control = control;
        message.msg_controllen = CMSG_SPACE(sizeof(int) * fdCount);
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int) * fdCount);
        std::memcpy(CMSG_DATA(header), fds, sizeof(int) * fdCount);
    }
    int wrotePast = -1;
    ssize_t sent;
    while ((sent = sendmsg(m_socket, &message, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    std::vector<char>& packet = m_packet;
    packet.resize(kMaxPacket);
    // A quick answer is read without sleeping first: waking from poll() costs more than most
    // calls take.
    const auto spinUntil = std::chrono::steady_clock::now() + kSpinFor;
    while (sent >= 0) {
        ssize_t got = -1;
        if (std::chrono::steady_clock::now() < spinUntil) {
            got = recv(m_socket, packet.data(), packet.size(), MSG_DONTWAIT);
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
        } else {
            pollfd waiting{m_socket, POLLIN, 0};
            const int ready = poll(&waiting, 1, kCutoffPollMs);
            if (ready == 0 || (ready < 0 && errno == EINTR)) {
                if (m_cutoff && m_cutoff()) StopCall();
                continue;
            }
            got = recv(m_socket, packet.data(), packet.size(), 0);
            if (got < 0 && errno == EINTR) continue;
        }
        if (got < static_cast<ssize_t>(sizeof(Reply))) break;
        Reply reply;
        std::memcpy(&reply, packet.data(), sizeof reply);
        if (reply.kind == ReplyKind::kWrotePast) {
            // The host ends next, by the fault.
            if (reply.buffer < xemba::kMaxBuffers) wrotePast = static_cast<int>(reply.buffer);
            continue;
        }
        if (text != nullptr) text->assign(packet.data() + sizeof reply, packet.data() + got);
        return reply;
    }
    Ended();
    ThrowLost(title, wrotePast);
}

void InstrumentHost::StopCall() {
    if (const pid_t pid = m_pid.load(); pid > 0) {
        m_stopRequested.store(true);
        kill(pid, SIGKILL);
    }
}

void InstrumentHost::SetCallCutoff(std::function<bool()> cutoff) {
    const std::lock_guard lock(m_mutex);
    m_cutoff = std::move(cutoff);
}
