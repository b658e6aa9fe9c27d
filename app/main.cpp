// The one application object, and the entry that runs it.
#include "SweepDemoApp.h"
#include "WinMain.h"

CSweepDemoApp theApp;

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
