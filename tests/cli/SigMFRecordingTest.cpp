// SigMF recordings as other tools take them: read back by numpy, one capture per packet, valid
// JSON whatever the library's path, and the data and meta files replaced as a pair.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <cstdlib>
#include <set>

#include "ChattyLevels.h"
#include "CliRunFixture.h"
#include "FullDisk.h"
#include "NamedRow.h"
#include "SigMFRecording.h"

namespace {

using rows::PrintTo;

const EnvironmentChanges kChatty = {{"LD_LIBRARY_PATH", CHATTY_XEMBA_DIR}};

QJsonObject Meta(const fs::path& path) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(ReadWholeFile(path))).object();
}

// Reads the recording as a SigMF reader does: the meta file as strict UTF-8 JSON, the samples
// by the datatype it names. Prints the datatype, the number of samples, the captures' starts,
// and I and Q of samples 0, 1 and 4095 of every packet, in full-scale fractions.
constexpr const char* kNumpyReader = R"py(
import json, sys
import numpy as np
base = sys.argv[1]
with open(base + ".sigmf-meta", encoding="utf-8", errors="strict") as f:
    meta = json.load(f)
datatype = meta["global"]["core:datatype"]
if datatype == "cf32_le":
    iq = np.fromfile(base + ".sigmf-data", dtype="<c8").astype(np.complex128)
elif datatype == "ci32_le":
    raw = np.fromfile(base + ".sigmf-data", dtype="<i4").astype(np.float64) / 2**31
    iq = raw[0::2] + 1j * raw[1::2]
else:
    sys.exit("unknown datatype " + datatype)
starts = [c["core:sample_start"] for c in meta["captures"]]
print(datatype, len(iq), " ".join(str(s) for s in starts))
for s in starts:
    for n in (0, 1, 4095):
        print(repr(iq[s + n].real), repr(iq[s + n].imag))
)py";

class NumpyReadsBack : public CliRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(NumpyReadsBack, EveryPacketOfTheRecording) {
    const CliResult run = RunCli({"iq", "--packets", "3", "--sigmf-datatype", GetParam(), "--csv",
                                  "/dev/null", "--sigmf", Path("capture").string()},
                                 kChatty);
    ASSERT_EQ(run.status, 0) << run.err;
    const CliResult python =
        RunProgram("/usr/bin/python3", {"-c", kNumpyReader, Path("capture").string()}, m_dir);
    if (python.status != 0 && python.err.find("No module named 'numpy'") != std::string::npos) {
        GTEST_SKIP() << "numpy is not installed (Debian's python3-numpy)";
    }
    ASSERT_EQ(python.status, 0) << python.err;
    std::istringstream out(python.out);
    std::string datatype;
    size_t samples = 0;
    out >> datatype >> samples;
    EXPECT_EQ(datatype, GetParam());
    EXPECT_EQ(samples, 3u * 4096);
    std::vector<int> starts(3);
    for (int& start : starts) out >> start;
    EXPECT_EQ(starts, (std::vector<int>{0, 4096, 8192}));
    for (int packet = 0; packet < 3; ++packet) {
        for (const int n : {0, 1, 4095}) {
            double i = 0.0;
            double q = 0.0;
            out >> i >> q;
            // Floats keep 24 bits of the integers; the integers keep them all.
            const double tolerance = datatype == "ci32_le" ? 0.0 : 0x1p-24;
            EXPECT_NEAR(i, chatty::ISample(n) / 0x1p31, tolerance) << "packet " << packet;
            EXPECT_NEAR(q, chatty::QSample(n) / 0x1p31, tolerance) << "packet " << packet;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Datatypes, NumpyReadsBack, ::testing::Values("cf32_le", "ci32_le"));

TEST_F(CliRun, NPacketsAreOneRecordingWithOneCaptureEach) {
    const CliResult run = RunCli({"iq", "--center-mhz", "315", "--packets", "4", "--csv",
                                  "/dev/null", "--sigmf", Path("capture").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fs::file_size(Path("capture.sigmf-data")), 4u * 4096 * 8);
    const QJsonArray captures = Meta(Path("capture.sigmf-meta")).value("captures").toArray();
    ASSERT_EQ(captures.size(), 4);
    QString previous;
    for (int k = 0; k < 4; ++k) {
        const QJsonObject capture = captures[k].toObject();
        EXPECT_EQ(capture.value("core:sample_start").toInteger(-1), 4096 * k);
        const QString datetime = capture.value("core:datetime").toString();
        EXPECT_EQ(datetime.size(), 24) << datetime.toStdString();
        EXPECT_GE(datetime, previous);
        previous = datetime;
        EXPECT_NEAR(capture.value("core:frequency").toDouble(), 315e6, 1e6);
    }
}

// A signal that comes after the data file is replaced and before the meta file is waits for
// the pair: both files are the new recording's, and the run then ends with the signal's status.
TEST_F(CliRun, ASignalBetweenTheTwoReplacementsLeavesAMatchingPair) {
    const std::string base = Path("capture").string();
    const CliResult old = RunCli(
        {"iq", "--sigmf-datatype", "ci32_le", "--csv", "/dev/null", "--sigmf", base}, kChatty);
    ASSERT_EQ(old.status, 0) << old.err;
    EnvironmentChanges faults = kChatty;
    faults["LD_PRELOAD"] = SYSTEM_CALL_FAULTS;
    // The preloaded library comes before the sanitizers' own.
    const char* asan = std::getenv("ASAN_OPTIONS");
    faults["ASAN_OPTIONS"] = std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0";
    faults["SWEEPDEMO_SIGNAL_AFTER_RENAMEAT"] = std::to_string(SIGTERM);
    const CliResult run =
        RunCli({"iq", "--packets", "2", "--csv", "/dev/null", "--sigmf", base}, faults);
    EXPECT_EQ(run.status, 128 + SIGTERM) << run.err;
    const QJsonObject meta = Meta(Path("capture.sigmf-meta"));
    EXPECT_EQ(meta.value("global").toObject().value("core:datatype").toString(), "cf32_le");
    EXPECT_EQ(meta.value("captures").toArray().size(), 2);
    EXPECT_EQ(fs::file_size(Path("capture.sigmf-data")), 2u * 4096 * 8);
    EXPECT_EQ(
        NamesIn(m_dir.string()),
        (std::set<std::string>{"capture.sigmf-data", "capture.sigmf-meta", "stderr", "stdout"}));
}

// A library in a folder whose name holds a quote, a backslash, control bytes and bytes that are
// not UTF-8: the meta file is still JSON that a strict reader takes, and names the folder.
TEST_F(CliRun, AHostileLibraryPathLeavesTheMetadataValidJson) {
    const std::string hostile = std::string("lib \"q\" \\b\\ \x01\t\n \xff\xfe end");
    const fs::path folder = m_dir / hostile;
    fs::create_directories(folder);
    fs::copy_file(fs::path(CHATTY_XEMBA_DIR) / "libxemba.so.1", folder / "libxemba.so.1");
    const CliResult run = RunCli({"iq", "--csv", "/dev/null", "--sigmf", Path("capture").string()},
                                 {{"LD_LIBRARY_PATH", folder.string()}});
    ASSERT_EQ(run.status, 0) << run.err;
    const CliResult python =
        RunProgram("/usr/bin/python3",
                   {"-c",
                    "import json, sys\n"
                    "meta = json.load(open(sys.argv[1], encoding='utf-8', errors='strict'))\n"
                    "sys.stdout.buffer.write(meta['global']['core:hw'].encode('utf-8'))\n",
                    Path("capture.sigmf-meta").string()},
                   m_dir);
    ASSERT_EQ(python.status, 0) << python.err << ReadWholeFile(Path("capture.sigmf-meta"));
    const std::string shown = std::string("lib \"q\" \\b\\ \x01\t\n \xef\xbf\xbd\xef\xbf\xbd end");
    EXPECT_NE(python.out.find(shown + "/libxemba.so.1"), std::string::npos) << python.out;
}

// A center the library gave as NaN or infinite is left out, as JSON has no such number; the
// capture keeps its start and time.
TEST(SigMFRecording, ACenterThatIsNoNumberLeavesTheMetadataValidJson) {
    SigMFRecording recording({SigMFDatatype::Cf32, 486111.1111, "hw", "recorder"});
    IQPacket packet{std::vector<int32_t>(4, 1), std::vector<int32_t>(4, 2), NAN};
    recording.Add(packet, {});
    packet.centerHz = -INFINITY;
    recording.Add(packet, {});
    packet.centerHz = 315e6;
    recording.Add(packet, {});
    QJsonParseError error{};
    const QJsonDocument meta =
        QJsonDocument::fromJson(QByteArray::fromStdString(recording.Meta()), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << recording.Meta();
    const QJsonArray captures = meta.object().value("captures").toArray();
    ASSERT_EQ(captures.size(), 3);
    EXPECT_FALSE(captures[0].toObject().contains("core:frequency"));
    EXPECT_FALSE(captures[1].toObject().contains("core:frequency"));
    EXPECT_EQ(captures[1].toObject().value("core:sample_start").toInt(), 4);
    EXPECT_EQ(captures[2].toObject().value("core:frequency").toDouble(), 315e6);
    EXPECT_EQ(recording.Data().size(), 3u * 4 * 8);
}

}  // namespace
