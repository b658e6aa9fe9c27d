// The program's own start-up, ended right after the main window's first frame is painted: the
// real application object, its InitInstance, message loop and ExitInstance.
#include <memory>

#include "FirstPaintQuit.h"
#include "SweepDemoApp.h"
#include "WinMain.h"

namespace {

class FirstFrameApp : public CSweepDemoApp {
public:
    bool InitInstance() override {
        m_quit = std::make_unique<FirstPaintQuit>();
        return CSweepDemoApp::InitInstance();
    }
    int ExitInstance() override {
        m_quit.reset();
        return CSweepDemoApp::ExitInstance();
    }

private:
    std::unique_ptr<FirstPaintQuit> m_quit;
};

FirstFrameApp theApp;

}  // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
