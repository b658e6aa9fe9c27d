// The command tree on the program's document and dialogs, the library a recording fake: the
// error queue's codes, the dialogs' range checks, the sweeps it takes and the answers it gives.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "Analyzer.h"
#include "FakeXemba.h"
#include "MessageRun.h"
#include "NamedRow.h"

namespace {

using namespace scpi;

class CommandTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake's record starts empty before the analyzer exists, so the calls made while
        // opening are recorded too; some tests count them.
        fake::Reset();
        m_analyzer.emplace();
        ASSERT_FALSE(m_analyzer->Open());
    }
    void TearDown() override {
        // The analyzer goes first, so that any call it makes while closing is wiped by the reset
        // and does not leak into the next test.
        m_analyzer.reset();
        fake::Reset();
    }

    // Runs one message; its response line.
    std::string Send(const std::string& text) {
        // Each message gets its own run, but the session and the analyzer stay, so settings,
        // queued errors and status carry over from one Send to the next.
        MessageRun run(ParseProgramMessage(text));
        run.Run(m_session, *m_analyzer, m_awaitDevice);
        return run.TakeResponse();
    }
    // Every error queued, oldest first.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        // Reading an error takes it off the queue, so this also empties it, and a test can check
        // later errors on their own.
        for (std::string error = Send("SYST:ERR?"); error != "0,\"No error\"";
             error = Send("SYST:ERR?")) {
            errors.push_back(error);
            // Keeps a queue that never runs empty from hanging the test; it gives up at 21 errors,
            // above the ten a queue holds.
            if (errors.size() > 20) break;
        }
        return errors;
    }
    // Counts slow sweeps alone; fast sweeps are a different library call.
    size_t Sweeps() const { return fake::callsNamed("XEMBA_GetSlowSweep").size(); }

    std::optional<Analyzer> m_analyzer;
    Session m_session;
    // Called between measuring the thru and measuring the device. By default it returns at once,
    // so the second sweep follows without a wait.
    std::function<void()> m_awaitDevice = [] {};
};

struct Refused {
    const char* name;
    std::string message;
    const char* response;  // what the queries before the fault answered
    int code;
};

class RefusedMessage : public CommandTree, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedMessage, QueuesItsStandardCode) {
    const Refused& row = GetParam();
    // Answers given before the fault are kept, and nothing after it runs: the undefined_header row
    // gets its frequency but no answer to the *IDN? at its end.
    EXPECT_EQ(row.response, Send(row.message));
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(1u, errors.size());
    // Compares the code together with its comma, so that a longer number starting with the same
    // digits does not match. The text after it is free.
    EXPECT_EQ(std::to_string(row.code) + ",",
              errors[0].substr(0, std::to_string(row.code).size() + 1))
        << errors[0];
}

using rows::PrintTo;

// The nul_byte row gives its length, 6, because a string made from the bare literal would end at
// the NUL and send a plain *IDN?.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedMessage,
    ::testing::Values(Refused{"only_semicolon", ";", "", -102},
                      Refused{"undefined_header", "FREQ:CENT?;:FOO:BAR;*IDN?", "315000000", -113},
                      Refused{"query_only_as_command", "*IDN", "", -113},
                      Refused{"missing_parameter", "FREQ:CENT", "", -109},
                      Refused{"parameter_not_allowed", "*IDN? 1", "", -108},
                      Refused{"bad_suffix", "FREQ:CENT 100 DBM", "", -131},
                      Refused{"unknown_suffix", "FREQ:CENT 100 XYZ", "", -131},
                      Refused{"data_type", "FREQ:CENT ON", "", -104},
                      Refused{"header_suffix_out_of_range", "CALC:MARK5:X 315MHZ", "", -114},
                      Refused{"not_a_choice", "SWE:TYPE MEDIUM", "", -224},
                      Refused{"real_of_16", "FORM REAL,16", "", -224},
                      Refused{"dialog_refuses_center", "FREQ:CENT 5 GHZ", "", -222},
                      Refused{"attenuation_not_in_list", "INP:ATT 7 DB", "", -222},
                      Refused{"marker_off", "CALC:MARK2:X?", "", -221},
                      Refused{"device_without_thru", "TGEN:DUT", "", -221},
                      Refused{"nul_byte", std::string("*IDN?\0", 6), "", -101}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CommandTree, AnEmptyQueueAnswersNoErrorAndCountsZero) {
    // A header after a semicolon goes on from the level of the one before it, so ERR:COUN? is read
    // under SYST. A leading colon, as in other tests, starts at the root again.
    EXPECT_EQ("0,\"No error\";0", Send("SYST:ERR?;ERR:COUN?"));
    EXPECT_EQ("1999.0", Send("SYST:VERS?"));
}

TEST_F(CommandTree, ARangeTheDialogRefusesKeepsTheSettingAndGivesTheDialogsReason) {
    // The slow sweep's dialog counts in kHz: 2 MHz is 2000, above its limit of 1000.
    Send("FREQ:SPAN 2 MHZ");
    EXPECT_EQ(
        std::vector<std::string>{
            "-222,\"Data out of range; Please enter a number between 0.1 and 1000.\""},
        Errors());
    EXPECT_EQ("100000", Send("FREQ:SPAN?"));
    // The fast sweep's dialog takes any span.
    Send("SWE:TYPE FAST;:FREQ:SPAN 2 MHZ");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ("2000000", Send("FREQ:SPAN?"));
    // Back to the slow sweep, that span conflicts with its dialog.
    Send("SWE:TYPE SLOW");
    ASSERT_EQ(1u, Errors().size());
    // The type is checked together with the span already set, and a refusal leaves the old type in
    // place.
    EXPECT_EQ("FAST", Send("SWE:TYPE?"));
}

TEST_F(CommandTree, StartThenStopAndStopThenStartAndCenterThenSpanReachTheSameSweep) {
    // The first two ways pass through a half-made setting: a start of 100 MHz while the stop is
    // still near 315 MHz, or a stop below the start. Neither may queue an error, since the next
    // command completes the range.
    const std::vector<std::string> ways = {
        "FREQ:STAR 100 MHZ;STOP 100.2 MHZ",
        "FREQ:STOP 100.2 MHZ;STAR 100 MHZ",
        "SENS:FREQ:CENT 100.1MHZ;SPAN 200 KHZ",
        "FREQ:SPAN 200 KHZ;:FREQ:CENT 100100 KHZ",
    };
    for (const std::string& way : ways) {
        Send("*RST");
        Send(way);
        EXPECT_TRUE(Errors().empty()) << way;
        EXPECT_EQ("100000000;100200000;100100000;200000", Send("FREQ:STAR?;STOP?;CENT?;SPAN?"))
            << way;
        Send("INIT");
        // The record still holds the sweeps of the earlier ways, so the last call is the one to
        // look at. Its first two arguments are the start and stop in Hz, however the range was
        // given.
        const fake::Call sweep = fake::callsNamed("XEMBA_GetSlowSweep").back();
        EXPECT_DOUBLE_EQ(100e6, sweep.args.at(0)) << way;
        EXPECT_DOUBLE_EQ(100.2e6, sweep.args.at(1)) << way;
    }
}

TEST_F(CommandTree, TheTraceIsTheLastSweepUntilASettingChanges) {
    fake::script().slowCount = 5;
    // There is no trace yet, so the query runs the sweep itself. The next message takes both its
    // count and its values from that same sweep.
    EXPECT_EQ("-100,-99,-98,-97,-96", Send("TRAC? TRACE1"));
    EXPECT_EQ("5;-100,-99,-98,-97,-96", Send("SWE:POIN?;:TRAC:DATA?"));
    EXPECT_EQ(1u, Sweeps());
    Send("FREQ:CENT 316 MHZ");
    Send("TRAC?");
    EXPECT_EQ(2u, Sweeps());
    // INIT sweeps even though nothing has changed since the last one, and the TRAC? after it reads
    // that result without a new sweep.
    Send("INIT;*OPC?");
    EXPECT_EQ(3u, Sweeps());
    Send("TRAC?");
    EXPECT_EQ(3u, Sweeps());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CommandTree, ARefusedSweepQueuesItsCallAndCodeAndGivesNoTrace) {
    fake::script().sweepCode = -4;
    EXPECT_EQ("", Send("SWE:TYPE FAST;:TRAC?"));
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(1u, errors.size());
    // Searching with rfind from position 0 tests for a prefix, so the message may say more after
    // the code.
    EXPECT_EQ(0u, errors[0].rfind("-240,\"Hardware error; XEMBA_GetFastSweep returned -4", 0))
        << errors[0];
    // A refused count too.
    fake::script().sweepCode = 0;
    // The sweep's own code is back to 0, so the refusal can come from the count call alone, and
    // the error must name that call.
    fake::script().fastCount = -7;
    Send("INIT");
    EXPECT_EQ(
        std::vector<std::string>{"-240,\"Hardware error; XEMBA_GetFastSweepCount returned -7\""},
        Errors());
}

TEST_F(CommandTree, TheQueueKeepsTenAndThenReportsItsOverflow) {
    // Twelve errors meet ten places: the first nine stay as they are, the tenth place reports the
    // overflow, and the rest are lost.
    for (int k = 0; k < 12; ++k) Send("NOPE");
    EXPECT_EQ("10", Send("SYST:ERR:COUN?"));
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(10u, errors.size());
    EXPECT_EQ("-113,\"Undefined header\"", errors[8]);
    EXPECT_EQ("-350,\"Queue overflow\"", errors[9]);
}

TEST_F(CommandTree, EventStatusAndStatusByteFollowTheErrors) {
    // Lets a command error, bit 32 of the event register, through to the summary bit of the status
    // byte, which is also 32. With the 4 for a waiting error, that makes the 36 below.
    Send("*ESE 32");
    Send("NOPE");
    EXPECT_EQ("36", Send("*STB?"));  // error available, event summary
    // Reading the event register clears it, so the second query in the same message gives 0. The
    // summary bit then drops out of the status byte and the 4 stays, as the error is still queued.
    EXPECT_EQ("32;0", Send("*ESR?;*ESR?"));
    EXPECT_EQ("4", Send("*STB?"));
    // The refused frequency adds 16 and *OPC adds 1. *OPC still runs, so a value out of range does
    // not end the message the way an undefined header does.
    Send("FREQ:CENT 5 GHZ;*OPC");
    EXPECT_EQ("17", Send("*ESR?"));  // execution error, operation complete
    Send("*CLS");
    EXPECT_EQ("0;0;1", Send("*STB?;SYST:ERR:COUN?;*OPC?"));
    // The enable register has eight bits, so 255 is its largest value and 256 is refused.
    Send("*ESE 256");
    EXPECT_EQ("-222,", Send("SYST:ERR?").substr(0, 5));
}

TEST_F(CommandTree, TheMarkerFindsThePeakAndTheNextOneBelowIt) {
    fake::script().slowCount = 9;
    // Peaks from the highest down: -60 at point 3, -70 at point 5, -80 at point 1. The -65 to -95
    // neighbours between them must not be taken for peaks of their own.
    const double levels[] = {-90, -80, -95, -60, -92, -70, -93, -94, -91};
    // The fake keeps a reference to the local array, so no sweep may run once the test body has
    // ended.
    fake::script().sweepValue = [&](int32_t k) { return levels[k]; };
    const std::string answer = Send("CALC:MARK1:MAX;X?;Y?");
    // 9 points from 314.95 MHz to 315.05 MHz: point 3 lies at 314.9875 MHz.
    EXPECT_EQ("314987500;-60", answer);
    // Points are 12.5 kHz apart, which puts point 5 at 315.0125 MHz and point 1 at 314.9625 MHz.
    // After MAX:NEXT the path is one level deeper, hence the full header for X?.
    EXPECT_EQ("315012500;-70", Send("CALC:MARK1:MAX:NEXT;:CALC:MARK1:X?;Y?"));
    // MARK without a number is marker 1, so this goes on from the peak found just before.
    EXPECT_EQ("314962500;-80", Send("CALC:MARK:MAX:NEXT;:CALC:MARK:X?;Y?"));
    EXPECT_EQ("1;0", Send("CALC:MARK1?;MARK2:STAT?"));
    // Setting a position switches marker 4 on, or the Y? below would be refused as it is for a
    // marker that is off. 315.05 MHz is the last point, with level -91.
    Send("CALC:MARK4:X 315.05 MHZ");
    EXPECT_EQ("-91", Send("CALC:MARK4:Y?"));
    EXPECT_TRUE(Errors().empty());
}

// The values of a definite-length block of floats, in either byte order.
template <class Float>
std::vector<double> BlockValues(const std::string& response, bool bigEndian) {
    EXPECT_EQ('#', response.at(0));
    // After the # comes one digit telling how many digits the byte count has. Four floats start
    // with #216 and four doubles with #232, followed by the raw bytes.
    const size_t digits = static_cast<size_t>(response.at(1) - '0');
    const size_t length = std::stoul(response.substr(2, digits));
    EXPECT_EQ(response.size(), 2 + digits + length);
    std::vector<double> values;
    for (size_t at = 2 + digits; at + sizeof(Float) <= response.size(); at += sizeof(Float)) {
        unsigned char bytes[sizeof(Float)];
        std::memcpy(bytes, response.data() + at, sizeof bytes);
        // The bytes are turned round just when the block's order differs from this machine's: on a
        // little-endian one for a big-endian block, on a big-endian one for a swapped block.
        if (bigEndian == (std::endian::native == std::endian::little)) {
            std::reverse(bytes, bytes + sizeof bytes);
        }
        Float value;
        std::memcpy(&value, bytes, sizeof value);
        values.push_back(value);
    }
    return values;
}

TEST_F(CommandTree, BinaryTracesHoldTheAsciiValuesInEitherByteOrder) {
    fake::script().slowCount = 4;
    // Multiples of 0.125 of this size are exact in a float as well, so the 32-bit block can be
    // compared for equality with the doubles.
    fake::script().sweepValue = [](int32_t k) { return -80.125 - k * 1.5; };
    EXPECT_EQ("-80.125,-81.625,-83.125,-84.625", Send("TRAC?"));
    const std::vector<double> expected = {-80.125, -81.625, -83.125, -84.625};
    EXPECT_EQ(expected, BlockValues<float>(Send("FORM REAL,32;:TRAC?"), true));
    EXPECT_EQ(expected, BlockValues<double>(Send("FORM:DATA REAL,64;BORD SWAP;:TRAC?"), false));
    EXPECT_EQ("REAL,64;SWAP", Send("FORM?;:FORM:BORD?"));
    // The format concerns the answer and not the measurement, so the three traces come from one
    // sweep.
    EXPECT_EQ(1u, Sweeps());
}

TEST_F(CommandTree, ChangingTheFrontEndRunsConfigureAgain) {
    // Opening may already have configured the device, so the test counts from here.
    const size_t before = fake::callsNamed("XEMBA_Configure").size();
    Send("INP:ATT 15;:MIX LOW;:SENS:SENS HIGH;:DEC 4");
    const std::vector<fake::Call> configures = fake::callsNamed("XEMBA_Configure");
    ASSERT_EQ(before + 4, configures.size());
    // The first four arguments are the attenuation, mixer, sensitivity and decimation just sent,
    // with LOW passed as 0 and HIGH as 2.
    EXPECT_EQ((std::vector<double>{15, 0, 2, 4, 0, 0, 0}), configures.back().args);
    EXPECT_EQ("15;LOW;HIGH;4;121527.777775", Send("INP:ATT?;:MIX?;:SENS?;:DEC?;:IQ:SRAT?"));
    Send("*RST");
    EXPECT_EQ((std::vector<double>{10, 1, 1, 1, 0, 0, 0}),
              fake::callsNamed("XEMBA_Configure").back().args);
}

TEST_F(CommandTree, TheTrackingGeneratorMeasuresTheThruThenWaitsForTheDevice) {
    // Call 0 measures the thru, flat at -10; the next measures the device, 0.25 lower with each
    // point.
    fake::script().fillTG = [](double* levels, int32_t points, int call) {
        for (int32_t k = 0; k < points; ++k) levels[k] = call == 0 ? -10.0 : -10.0 - k * 0.25;
    };
    bool thruMeasured = false;
    m_awaitDevice = [&] {
        thruMeasured = true;
        // Just one sweep has been made when the wait is called, so the thru is finished and the
        // device not yet measured.
        EXPECT_EQ(1u, fake::callsNamed("XEMBA_ProcTGSweep").size());
    };
    Send("TGEN:THRU");
    EXPECT_TRUE(thruMeasured);
    ASSERT_EQ(2u, fake::callsNamed("XEMBA_ProcTGSweep").size());
    const std::string trace = Send("TGEN:DATA?");
    // The trace is the device minus the thru: point 1 gives -10.25 + 10 = -0.25. The answer starts
    // with that point and not with the 0 of point 0.
    EXPECT_EQ(0u, trace.rfind("-0.25,-0.5,-0.75,-1,", 0)) << trace.substr(0, 40);
    EXPECT_TRUE(Errors().empty());
    // Any other measurement leaves no tracking trace to read.
    Send("TRAC?");
    Send("TGEN:DATA?");
    EXPECT_EQ(1u, Errors().size());
}

// The generator's level as its attenuator (dB) or as the output below its full 0 dBm (dBm), each
// through the level dialog and one library call.
TEST_F(CommandTree, TheGeneratorsLevelGoesThroughItsDialogToTheLibrary) {
    EXPECT_EQ("30;-30", Send("SOUR:POW:ATT?;:SOUR:POW?"));
    Send("SOURce:POWer:ATTenuation 12 DB");
    Send("POW:LEV:IMM:AMPL -45 DBM");
    // MAX is the highest output, 0 dBm, and so the least attenuation, 0 dB.
    Send("SOUR:POW MAX");
    const std::vector<fake::Call> levels = fake::callsNamed("XEMBA_SetTGFreqAtten");
    ASSERT_EQ(4u, levels.size());  // the probe, then the three levels
    EXPECT_EQ((std::vector<double>{0.0, 12.0}), levels[1].args);
    EXPECT_EQ((std::vector<double>{0.0, 45.0}), levels[2].args);
    EXPECT_EQ((std::vector<double>{0.0, 0.0}), levels[3].args);
    EXPECT_EQ("0;0", Send("SOUR:POW:ATT?;:SOUR:POW?"));
    EXPECT_TRUE(Errors().empty());
    Send("*RST");
    // A reset has to send the default of 30 to the library as well, or the device would stay at
    // the last level.
    EXPECT_EQ((std::vector<double>{0.0, 30.0}),
              fake::callsNamed("XEMBA_SetTGFreqAtten").back().args);
    EXPECT_EQ("30", Send("SOUR:POW:ATT?"));
}

struct RefusedLevel {
    const char* name;
    const char* message;
    const char* error;
};

class GeneratorLevel : public CommandTree, public ::testing::WithParamInterface<RefusedLevel> {};

TEST_P(GeneratorLevel, ARefusedLevelKeepsTheOldOne) {
    // Starts from 20 rather than the default 30, so that a refusal falling back to the default
    // would be noticed.
    Send("SOUR:POW:ATT 20");
    const size_t calls = fake::callsNamed("XEMBA_SetTGFreqAtten").size();
    // The row is picked by its name, here and below, so renaming it means changing both places.
    // The code is set after opening, and so hits the new level and not the probe.
    if (std::string(GetParam().name) == "ByTheLibrary") fake::script().tgProbeCode = -4;
    Send(GetParam().message);
    EXPECT_EQ((std::vector<std::string>{GetParam().error}), Errors());
    EXPECT_EQ("20", Send("SOUR:POW:ATT?"));
    const bool libraryAsked = std::string(GetParam().name) == "ByTheLibrary";
    // A level the dialog refuses never reaches the library; one the library refuses costs a single
    // call.
    EXPECT_EQ(calls + (libraryAsked ? 1 : 0), fake::callsNamed("XEMBA_SetTGFreqAtten").size());
}

// Quotes inside an error's text are doubled, as in the row with the MHZ suffix.
INSTANTIATE_TEST_SUITE_P(
    Rows, GeneratorLevel,
    ::testing::Values(
        RefusedLevel{"AboveTheAttenuator", "SOUR:POW:ATT 71",
                     "-222,\"Data out of range; Please enter an integer between 0 and 70.\""},
        RefusedLevel{"AFraction", "SOUR:POW:ATT 12.5",
                     "-222,\"Data out of range; Please enter an integer.\""},
        RefusedLevel{"AboveTheFullOutput", "SOUR:POW 3 DBM",
                     "-222,\"Data out of range; the level is -70 to 0 dBm\""},
        RefusedLevel{"AFrequency", "SOUR:POW:ATT 10 MHZ",
                     "-131,\"Invalid suffix; \"\"MHZ\"\" does not fit here\""},
        RefusedLevel{"ByTheLibrary", "SOUR:POW:ATT 40",
                     "-240,\"Hardware error; XEMBA_SetTGFreqAtten returned -4\""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CommandTree, WithoutAGeneratorTheLevelIsMissingHardware) {
    // The fixture's analyzer has already found a generator while opening, so a new one is opened
    // with a fake whose probe fails. Opening must succeed all the same.
    m_analyzer.reset();
    fake::Reset();
    fake::script().tgProbeCode = -9;
    m_analyzer.emplace();
    ASSERT_FALSE(m_analyzer->Open());
    Send("SOUR:POW:ATT 10");
    EXPECT_EQ(
        (std::vector<std::string>{"-241,\"Hardware missing; no tracking generator answered\""}),
        Errors());
    // That one call is the probe: the level is turned down without asking the library again.
    EXPECT_EQ(1u, fake::callsNamed("XEMBA_SetTGFreqAtten").size());
}

TEST_F(CommandTree, IQDataIsTheWholePacketInterleavedAndItsDemodulationsComeFromIt) {
    fake::script().fillIQ = [](int32_t* i, int32_t* q, int32_t count) {
        for (int32_t k = 0; k < count; ++k) {
            i[k] = k;
            q[k] = -k;
        }
    };
    Send("IQ:CENT 100 MHZ");
    const std::string data = Send("IQ:DATA?");
    EXPECT_EQ(0u, data.rfind("0,0,1,-1,2,-2,", 0));
    EXPECT_EQ(8192u, static_cast<size_t>(std::count(data.begin(), data.end(), ',')) + 1);
    Send("IQ:AM?;FM?");
    // Both demodulations reuse the packet read for IQ:DATA?, so the library is asked once for all
    // three queries.
    EXPECT_EQ(1u, fake::callsNamed("XEMBA_GetIQDataPacket").size());
    EXPECT_DOUBLE_EQ(100e6, fake::callsNamed("XEMBA_GetIQDataPacket").back().args.at(0));
    Send("IQ:CENT 4401 MHZ");
    EXPECT_EQ(1u, Errors().size());
    EXPECT_EQ("100000000", Send("IQ:CENT?"));
}

}  // namespace
