// Peak resident memory of the program showing a trace: starts the real application, puts a
// noisy trace of the given number of points (0: none) into its document through the trace
// protocol, ends after the view has painted it, and prints the process's peak as
// "peak_kB <n>". The trace is written straight into the document's buffer, so the only copy of
// the points is the one the program holds.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FirstPaintQuit.h"
#include "FrameWnd.h"
#include "PeakMemory.h"
#include "SweepDemoApp.h"
#include "SweepDemoDoc.h"
#include "TraceShapes.h"
#include "WinMain.h"

namespace {

class TraceShowingApp : public CSweepDemoApp {
public:
    explicit TraceShowingApp(int32_t points) : m_points(points) {}

    bool InitInstance() override {
        if (!CSweepDemoApp::InitInstance()) return false;
        auto* doc = dynamic_cast<CSweepDemoDoc*>(m_pMainWnd->GetActiveDocument());
        if (doc == nullptr) return false;
        if (m_points > 0) {
            FillNoisyTrace(doc->BeginTrace(m_points), m_points);
            doc->CompleteTrace(m_points);
        }
        m_quit = std::make_unique<FirstPaintQuit>();
        doc->UpdateAllViews(nullptr);
        return true;
    }
    int ExitInstance() override {
        m_quit.reset();
        return CSweepDemoApp::ExitInstance();
    }

private:
    int32_t m_points;
    std::unique_ptr<FirstPaintQuit> m_quit;
};

}  // namespace

int main(int argc, char** argv) {
    int32_t points = -1;
    if (argc >= 2) {
        const char* end = argv[1] + std::strlen(argv[1]);
        const auto [ptr, ec] = std::from_chars(argv[1], end, points);
        if (ec != std::errc() || ptr != end) points = -1;
    }
    if (points < 0 || points > CSweepDemoDoc::kMaxTracePoints) {
        std::fprintf(stderr, "usage: %s POINTS [Qt options]\n", argv[0]);
        return 2;
    }
    // The count is ours, not a file for the program to open.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    const auto count = static_cast<int>(args.size());
    args.push_back(nullptr);
    TraceShowingApp app(points);
    const int code = AfxWinMain(count, args.data());
    std::printf("peak_kB %ld\n", PeakResidentKilobytes());
    return code;
}
