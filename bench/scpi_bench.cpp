// The SCPI server against its baselines, each timed in turns with it so that drift falls on both:
// a *IDN? round trip against a minimal line-echo server on the same loopback; sweeps through
// INIT;*OPC?;TRAC? against the runner's own logger taking the same sweep; and a full-band REAL,32
// trace transfer (INIT;*OPC?;:TRAC?) against the sweep alone (INIT;*OPC?).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Times request and response exchanges over loopback TCP by launching the peers as child processes
// and talking to them through blocking sockets. The first benchmark to ask for the shared fixture
// starts both children and waits until each has written its port to a file; later benchmarks reuse
// them. Each benchmark then opens its own connections, sends one message at a time and reads the
// whole response before the next. The compared figures come from steady-clock totals kept inside
// the loops and reported as counters, since the library's own time covers both sides together.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Returns the child's pid, or -1 if it could not be started. The program is given by path, as
// posix_spawn does not search PATH. The child's standard error goes to `err`, emptied first, which
// is how a port announced there can be read back.
pid_t Spawn(const std::vector<std::string>& line, const fs::path& err) {
    std::vector<char*> argv;
    // These pointers reach into the strings of `line`, which therefore has to outlive the
    // posix_spawn call.
    for (const std::string& arg : line) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Blocks until the child has exited, so a time taken around it includes the program's start and
// end.
void RunToEnd(const std::vector<std::string>& line, const fs::path& err) {
    const pid_t pid = Spawn(line, err);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
}

// A folder of the run's own, and the server on the simulator in it.
class Fixture {
public:
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "scpi-bench-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, hence a writable string.
        m_folder = mkdtemp(pattern.data());
        // Set before the spawn, because children inherit the environment as it stands at that
        // moment.
        setenv("XEMBA_SIM_INIT_TIME_S", "0", 1);
        m_server =
            Spawn({SWEEPDEMO_CLI_PATH, "serve", "--listen", "127.0.0.1:0"}, m_folder / "serve.err");
        m_port = WaitForPort(m_folder / "serve.err", m_server);
        m_echo = fork();
        // The forked child has its own copy of m_folder, so it can announce its port there. It
        // serves until the destructor's SIGTERM; _exit would keep it from running the parent's
        // exit handlers.
        if (m_echo == 0) {
            RunEcho();
            _exit(0);
        }
        m_echoPort = WaitForPort(m_folder / "echo.port", m_echo);
    }
    ~Fixture() {
        for (const pid_t pid : {m_server, m_echo}) {
            if (pid <= 0) continue;
            kill(pid, SIGTERM);
            // Reaps the child before the folder it writes to is removed.
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(m_folder);
    }

    uint16_t Port() const { return m_port; }
    uint16_t EchoPort() const { return m_echoPort; }
    const fs::path& Folder() const { return m_folder; }

private:
    // Polls the file until it holds a complete address. Returns 0 if the process never started or
    // has ended; while it runs without announcing a port, this keeps waiting, as there is no time
    // limit.
    static uint16_t WaitForPort(const fs::path& file, pid_t pid) {
        for (;;) {
            std::ifstream in(file);
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            const size_t at = text.find("127.0.0.1:");
            if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
                return static_cast<uint16_t>(std::stoi(text.substr(at + 10)));
            }
            if (pid <= 0 || waitpid(pid, nullptr, WNOHANG) == pid) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The strongest plain peer of a line protocol: one thread, one line back for each line in.
    void RunEcho() {
        asio::io_context io;
        // Port 0 lets the system pick a free one.
        asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
        {
            // The temporary stream is closed at the end of the statement, which flushes the line
            // for WaitForPort; the wording needs the address and the newline it looks for.
            std::ofstream(m_folder / "echo.port")
                << "listening on 127.0.0.1:" << acceptor.local_endpoint().port() << "\n";
        }
        for (;;) {
            // Connections are served one after another: the next is accepted only once the current
            // client has closed or failed.
            asio::ip::tcp::socket socket = acceptor.accept();
            socket.set_option(asio::ip::tcp::no_delay(true));
            asio::streambuf in;
            asio::error_code error;
            for (;;) {
                const size_t length = asio::read_until(socket, in, '\n', error);
                if (error) break;
                std::string line(
                    asio::buffers_begin(in.data()),
                    asio::buffers_begin(in.data()) + static_cast<std::ptrdiff_t>(length));
                // read_until may have read beyond the newline; only this line is dropped, and the
                // rest stays for the next turn.
                in.consume(length);
                asio::write(socket, asio::buffer(line), error);
                if (error) break;
            }
        }
    }

    fs::path m_folder;
    pid_t m_server = -1;
    pid_t m_echo = -1;
    uint16_t m_port = 0;
    uint16_t m_echoPort = 0;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

class Line {
public:
    explicit Line(uint16_t port) : m_socket(m_io) {
        m_socket.connect({asio::ip::address_v4::loopback(), port});
        // Without this, Nagle's algorithm could hold back small writes and the trips would time
        // the delay.
        m_socket.set_option(asio::ip::tcp::no_delay(true));
    }
    // Sends the message, and reads its response line.
    void Ask(const std::string& message) {
        asio::write(m_socket, asio::buffer(message + "\n"));
        m_in.consume(ResponseLength());
    }

private:
    // May buffer more than asked for, and throws if the connection ends first.
    void ReadAtLeast(size_t bytes) {
        while (m_in.size() < bytes) asio::read(m_socket, m_in, asio::transfer_at_least(1));
    }
    // Fetched anew for each access, since a read may move the buffer's storage.
    const char* Data() const { return static_cast<const char*>(m_in.data().data()); }

    // Up to its newline, a definite-length block (which may hold newlines) taken whole.
    size_t ResponseLength() {
        for (size_t at = 0;; ++at) {
            ReadAtLeast(at + 1);
            if (Data()[at] == '\n') return at + 1;
            // For "#14abcd\n", the digit 1 says that one length digit follows, and that is 4. `at`
            // goes from 0 to 6, the block's last byte; the loop's increment then reaches the
            // newline at 7, and 8 is returned. A '#' not followed by 1 to 9 counts as ordinary
            // text.
            if (Data()[at] != '#') continue;
            ReadAtLeast(at + 2);
            const int digits = Data()[at + 1] - '0';
            if (digits < 1 || digits > 9) continue;
            ReadAtLeast(at + 2 + static_cast<size_t>(digits));
            const size_t length =
                std::stoul(std::string(Data() + at + 2, static_cast<size_t>(digits)));
            at += 1 + static_cast<size_t>(digits) + length;
            ReadAtLeast(at + 1);
        }
    }

    // Declared before the socket, which is built on it and must be destroyed first.
    asio::io_context m_io;
    asio::ip::tcp::socket m_socket;
    asio::streambuf m_in;
};

void IdnRoundTrip(benchmark::State& state) {
    Fixture& f = Shared();
    Line server(f.Port());
    Line echo(f.EchoPort());
    // In turns of a few trips each, so that a busy spell of the machine falls on both.
    constexpr int kTurns = 50, kTripsPerTurn = 4, kTrips = kTurns * kTripsPerTurn;
    double serverMs = 0, echoMs = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < kTurns; ++turn) {
            auto start = Clock::now();
            for (int k = 0; k < kTripsPerTurn; ++k) server.Ask("*IDN?");
            serverMs += MsSince(start);
            start = Clock::now();
            // The echo returns what it is sent, so this text sets the size of its reply.
            for (int k = 0; k < kTripsPerTurn; ++k) echo.Ask("SweepDemo,RV80,SIMULATED,1.0.0.1");
            echoMs += MsSince(start);
        }
    }
    // 10 iterations of 200 trips make 2000 round trips; the totals are in milliseconds, hence the
    // 1e3 for microseconds.
    const double rounds = static_cast<double>(state.iterations()) * kTrips;
    state.counters["idn_us"] = serverMs * 1e3 / rounds;
    state.counters["echo_us"] = echoMs * 1e3 / rounds;
    state.counters["ratio"] = serverMs / echoMs;
}
BENCHMARK(IdnRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(10);

// The slow sweep at its presets, as `sweepdemo-cli slow` takes it; the logger's cost of one more
// sweep is the difference between a long series and a short one.
void SweepThroughput(benchmark::State& state) {
    Fixture& f = Shared();
    Line server(f.Port());
    // *RST gives no response of its own; *OPC? supplies the line Ask waits for.
    server.Ask("*RST;*OPC?");
    constexpr int kSweeps = 40;
    const fs::path csv = f.Folder() / "series.csv";
    const auto logger = [&](int sweeps) {
        const auto start = Clock::now();
        RunToEnd(
            {SWEEPDEMO_CLI_PATH, "slow", "--repeat", std::to_string(sweeps), "--csv", csv.string()},
            f.Folder() / "logger.err");
        return MsSince(start);
    };
    double serverMs = 0, loggerMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int k = 0; k < kSweeps; ++k) server.Ask("INIT;*OPC?;:TRAC?");
        serverMs += MsSince(start);
        // 41 sweeps less 1 leaves the cost of 40, with the program's start and end cancelled out.
        loggerMs += logger(kSweeps + 1) - logger(1);
    }
    const double sweeps = static_cast<double>(state.iterations()) * kSweeps;
    state.counters["server_sweeps_per_s"] = sweeps * 1e3 / serverMs;
    state.counters["logger_sweeps_per_s"] = sweeps * 1e3 / loggerMs;
    // Logger over server, so above 1 means the server is faster, the opposite sense to the ratio
    // of IdnRoundTrip.
    state.counters["ratio"] = loggerMs / serverMs;
}
BENCHMARK(SweepThroughput)->Unit(benchmark::kMillisecond)->Iterations(3);

void FullBandTransfer(benchmark::State& state) {
    Fixture& f = Shared();
    Line server(f.Port());
    // STOP stays under FREQ, while each leading colon returns to the root. The closing *OPC? gives
    // Ask a response to read, so the setup stays outside the timed rounds.
    server.Ask("SWE:TYPE FAST;:FREQ:STAR 0;STOP 4.4 GHZ;:FFT:LENG 256;:FORM REAL,32;*OPC?");
    constexpr int kRounds = 10;
    double withTraceMs = 0, sweepMs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int k = 0; k < kRounds; ++k) server.Ask("INIT;*OPC?;:TRAC?");
        withTraceMs += MsSince(start);
        start = Clock::now();
        for (int k = 0; k < kRounds; ++k) server.Ask("INIT;*OPC?");
        sweepMs += MsSince(start);
    }
    const double rounds = static_cast<double>(state.iterations()) * kRounds;
    state.counters["with_trace_ms"] = withTraceMs / rounds;
    state.counters["sweep_ms"] = sweepMs / rounds;
    // 1 would mean that the transfer costs nothing beyond the sweep.
    state.counters["ratio"] = withTraceMs / sweepMs;
}
BENCHMARK(FullBandTransfer)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
