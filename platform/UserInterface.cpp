/*
 * Routes user-interface calls through one process-wide pointer, which starts at a built-in
 * headless object. Install swaps the pointer, and MessageBoxA looks it up through Current at each
 * call. The base class supplies working defaults for message text, printing and blocking calls.
 */
#include "UserInterface.h"

#include <cstdio>

#include "FloatingPointEnvironment.h"
#include "PrintInfo.h"

namespace {

constexpr intptr_t kCancel = 2;
constexpr int kOk = 1;

// With no window system: nothing to ask, so dialogs are cancelled and texts go to stderr.
class HeadlessUserInterface final : public UserInterface {
public:
    intptr_t RunModal(CDialog&) override { return kCancel; }
    int MessageBox(const std::string& text, const std::string& caption, unsigned) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        // Returned whatever the style, so an MB_YESNO question is never answered IDYES here.
        return kOk;
    }
    void ReportFailure(const std::string& message) override {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
};

HeadlessUserInterface headless;
UserInterface* current = &headless;

}  // namespace

void UserInterface::SetMessageText(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

bool UserInterface::PreparePrinting(CPrintInfo&) {
    return false;
}

void UserInterface::RunBlocking(const std::string&, const std::function<void()>& call) {
    // Both guards also unwind when call throws: the floating-point environment is restored first,
    // then the wait cursor ends.
    const CWaitCursor wait;
    const SavedFloatingPointEnvironment saved;
    call();
}

UserInterface& UserInterface::Current() {
    return *current;
}

UserInterface* UserInterface::Install(UserInterface* ui) {
    UserInterface* previous = current;
    // The pointer is borrowed and never deleted here, so an installed object must outlive its use.
    current = ui != nullptr ? ui : &headless;
    return previous;
}

int MessageBoxA(void*, const char* text, const char* caption, unsigned type) {
    return UserInterface::Current().MessageBox(text != nullptr ? text : "",
                                               caption != nullptr ? caption : "", type);
}
