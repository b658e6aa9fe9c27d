// The server itself, on the simulator over loopback: several clients at once, a client that
// leaves mid-sweep, more connections than it serves, an overlong line, and its end on SIGTERM.
#include <sys/wait.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "ServerFixture.h"

namespace {

// A full-band fast sweep, slowed to take seconds as a real analyzer's would.
const EnvironmentChanges kSlowAnalyzer = {{"XEMBA_SIM_SWEEP_TIME_SCALE", "10"}};
constexpr char kFullBand[] = "SWE:TYPE FAST;:FREQ:STAR 0;STOP 4.4 GHZ;:FFT:LENG 256";
constexpr char kIdentity[] = "SweepDemo,RV80,SIMULATED,1.0.0.1";

TEST_F(ServerTest, FourClientsSweepInTurnEachWithItsOwnErrorQueue) {
    const uint16_t port = StartServer();
    ASSERT_NE(0, port) << Log();
    std::vector<std::thread> clients;
    std::vector<std::string> failures(4);
    for (int c = 0; c < 4; ++c) {
        clients.emplace_back([&, c] {
            Client client(port);
            // Each leaves one error of its own on its queue.
            client.Send("NOPE" + std::to_string(c));
            for (int k = 0; k < 5; ++k) {
                const std::string answer = client.Query("INIT;*OPC?");
                if (answer != "1") failures[c] += "INIT;*OPC? answered " + answer + "; ";
            }
            const std::string errors = client.Query("SYST:ERR:COUN?;:SYST:ERR?;:SYST:ERR?");
            if (errors != "1;-113,\"Undefined header\";0,\"No error\"") failures[c] += errors;
        });
    }
    for (std::thread& client : clients) client.join();
    for (int c = 0; c < 4; ++c) EXPECT_EQ("", failures[c]) << "client " << c;
    EXPECT_EQ(kIdentity, Client(port).Query("*IDN?"));
}

TEST_F(ServerTest, AQueryWithoutALibraryCallIsAnsweredWhileAnotherClientSweeps) {
    const uint16_t port = StartServer(kSlowAnalyzer);
    ASSERT_NE(0, port) << Log();
    Client sweeper(port);
    Client asker(port);
    ASSERT_EQ("FAST", sweeper.Query(std::string(kFullBand) + ";:SWE:TYPE?"));
    sweeper.Send("INIT;*OPC?");
    // Answered while the sweep still runs: its *OPC? has not come yet.
    EXPECT_EQ(kIdentity, asker.Query("*IDN?"));
    EXPECT_EQ("0,\"No error\";4400000000", asker.Query("SYST:ERR?;:FREQ:STOP?"));
    EXPECT_EQ(0u, sweeper.Waiting());
    EXPECT_EQ("1", sweeper.ReadLine().value_or("(closed)"));
}

TEST_F(ServerTest, AClientThatLeavesMidSweepLeavesTheOthersWorking) {
    const uint16_t port = StartServer(kSlowAnalyzer);
    ASSERT_NE(0, port) << Log();
    Client other(port);
    {
        Client leaver(port);
        leaver.Send(std::string(kFullBand) + ";:INIT;*OPC?;:TRAC?");
        leaver.Close();
    }
    EXPECT_EQ(kIdentity, other.Query("*IDN?"));
    EXPECT_EQ("1", other.Query("INIT;*OPC?"));
    EXPECT_EQ("0,\"No error\"", other.Query("SYST:ERR?"));
    // The server sees the leaver gone once its sweep is answered.
    EXPECT_TRUE(Eventually([&] { return Log().find(": closed 127.0.0.1:") != std::string::npos; }))
        << Log();
}

TEST_F(ServerTest, ServesSixteenOfFortyConnectionsAndClosesTheRestAtOnce) {
    const uint16_t port = StartServer();
    ASSERT_NE(0, port) << Log();
    std::vector<std::unique_ptr<Client>> clients;
    for (int k = 0; k < 40; ++k) clients.push_back(std::make_unique<Client>(port));
    int answered = 0, closed = 0;
    for (auto& client : clients) {
        const std::string answer = client->Query("*IDN?");
        if (answer == kIdentity) ++answered;
        if (answer == "(closed)") ++closed;
    }
    EXPECT_EQ(16, answered);
    EXPECT_EQ(24, closed);
    clients.clear();
    // Once the server has seen them go, a new client is served again.
    std::string answer;
    EXPECT_TRUE(Eventually([&] {
        answer = Client(port).Query("*IDN?");
        return answer == kIdentity;
    })) << answer;
    const std::string log = Log();
    size_t refusals = 0;
    for (size_t at = log.find("refused a connection"); at != std::string::npos;
         at = log.find("refused a connection", at + 1)) {
        ++refusals;
    }
    EXPECT_LE(24u, refusals);
}

TEST_F(ServerTest, AFourMebibyteLineIsRefusedWithACommandErrorAndTheConnectionGoesOn) {
    const uint16_t port = StartServer();
    ASSERT_NE(0, port) << Log();
    Client client(port);
    ASSERT_TRUE(client.Send("FREQ:CENT " + std::string(4 << 20, '1')));
    EXPECT_EQ("-100,\"Command error; the message is longer than 1048576 bytes\";0,\"No error\"",
              client.Query("SYST:ERR?;ERR?"));
    EXPECT_EQ("315000000", client.Query("FREQ:CENT?"));
    EXPECT_NE(std::string::npos, Log().find("longer than 1048576 bytes")) << Log();
}

TEST_F(ServerTest, SigtermDisconnectsTheClientsClosesTheAnalyzerAndEnds) {
    const uint16_t port = StartServer();
    ASSERT_NE(0, port) << Log();
    Client client(port);
    ASSERT_EQ(kIdentity, client.Query("*IDN?"));
    const std::optional<int> status = Stop();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_FALSE(client.ReadLine().has_value());
    EXPECT_NE(std::string::npos, Log().find("stopping on signal 15")) << Log();
}

TEST_F(ServerTest, TheTrackingGeneratorWaitsForItsClientsDeviceWhileOthersWaitTheirTurn) {
    const uint16_t port = StartServer();
    ASSERT_NE(0, port) << Log();
    Client tracker(port);
    Client other(port);
    Client asker(port);
    EXPECT_EQ("1", tracker.Query("TGEN:THRU;*OPC?"));
    // The cables are being changed: another client's sweep waits, its other queries do not.
    other.Send("INIT;*OPC?");
    EXPECT_EQ(kIdentity, asker.Query("*IDN?"));
    EXPECT_EQ("1;-221,\"Settings conflict; the tracking generator waits for TGENerator:DUT\"",
              tracker.Query("INIT;*OPC?;:SYST:ERR?"));
    EXPECT_EQ(0u, other.Waiting());
    // The trace comes with the device's step: the other client's sweep is next in turn.
    const std::string trace = tracker.Query("TGEN:DUT;DATA?");
    EXPECT_EQ(999, std::count(trace.begin(), trace.end(), ',') + 1);
    EXPECT_EQ("1", other.ReadLine().value_or("(closed)"));
    EXPECT_EQ("0,\"No error\"", tracker.Query("SYST:ERR?"));

    // A client that leaves between the two steps ends its measurement, and the others go on.
    {
        Client leaver(port);
        EXPECT_EQ("1", leaver.Query("TGEN:THRU;*OPC?"));
        other.Send("INIT;*OPC?");
    }
    EXPECT_EQ("1", other.ReadLine().value_or("(closed)"));
    EXPECT_EQ("0,\"No error\"", other.Query("SYST:ERR?"));

    // Nor does a client that stays but never says its device is in hold the analyzer: any
    // client's ABORt ends that measurement.
    EXPECT_EQ("1", tracker.Query("TGEN:THRU;*OPC?"));
    other.Send("INIT;*OPC?");
    asker.Send("ABOR");
    EXPECT_EQ("1", other.ReadLine().value_or("(closed)"));
    EXPECT_EQ(
        "-200,\"Execution error; ABORt ended the measurement before the device was "
        "inserted\"",
        tracker.Query("SYST:ERR?"));
    EXPECT_EQ("1", tracker.Query("INIT;*OPC?"));
}

TEST_F(ServerTest, AClientsMessagesAfterAnotherClientsAbortFindTheMeasurementEnded) {
    const uint16_t port = StartServer();
    ASSERT_NE(0, port) << Log();
    Client tracker(port);
    Client asker(port);
    EXPECT_EQ("1", tracker.Query("TGEN:THRU;*OPC?"));
    // A line too long is refused while the analyzer waits as at any other time.
    ASSERT_TRUE(tracker.Send("FREQ:CENT " + std::string(2 << 20, '1')));
    EXPECT_EQ("1", tracker.Query("*OPC?"));
    // Once the ABORt is answered, the measurement's end is on the tracker's queue for its next
    // message, whether that comes before or after the wait has seen the ABORt.
    EXPECT_EQ("1", asker.Query("ABOR;*OPC?"));
    EXPECT_EQ(
        "-100,\"Command error; the message is longer than 1048576 bytes\";"
        "-200,\"Execution error; ABORt ended the measurement before the device was inserted\";"
        "0,\"No error\"",
        tracker.Query("SYST:ERR?;ERR?;ERR?"));
    // The analyzer no longer waits: the tracker's sweep and another thru run as usual.
    EXPECT_EQ("1;0,\"No error\"", tracker.Query("INIT;*OPC?;:SYST:ERR?"));
    EXPECT_EQ("1", tracker.Query("TGEN:THRU;*OPC?"));
    const std::string trace = tracker.Query("TGEN:DUT;DATA?");
    EXPECT_EQ(999, std::count(trace.begin(), trace.end(), ',') + 1);
    EXPECT_EQ("0,\"No error\"", asker.Query("SYST:ERR?"));
}

struct RefusedStart {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;
};

TEST_F(ServerTest, ABadCommandLineOrAnAddressInUseIsRefusedWithItsCause) {
    const uint16_t port = StartServer();
    ASSERT_NE(0, port) << Log();
    const std::string inUse = "127.0.0.1:" + std::to_string(port);
    const RefusedStart rows[] = {
        {"no_port", {"serve", "--listen", "127.0.0.1"}, 2, "--listen takes HOST:PORT"},
        {"port_too_big", {"serve", "--listen", "127.0.0.1:65536"}, 2, "--listen takes HOST:PORT"},
        {"unknown_option", {"serve", "--port", "5025"}, 2, "unknown argument \"--port\""},
        {"in_use", {"serve", "--listen", inUse}, 1, "cannot listen on"},
    };
    for (const RefusedStart& row : rows) {
        const std::filesystem::path scratch = m_dir / row.name;
        std::filesystem::create_directories(scratch);
        const ProgramRun run =
            RunProgram(SWEEPDEMO_CLI_PATH, row.args, scratch, {{"XEMBA_SIM_INIT_TIME_S", "0"}});
        EXPECT_EQ(row.status, run.status) << row.name << ": " << run.err;
        EXPECT_NE(std::string::npos, run.err.find(row.says)) << row.name << ": " << run.err;
    }
}

}  // namespace
