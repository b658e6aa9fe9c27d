// The process-wide user-interface role: modal dialogs, message boxes, failure reports, the
// print dialog, the busy cursor and the instrument calls that the user waits for. The Qt backend
// installs the real one; tests install a scripted one; without either, dialogs are cancelled and
// messages go to standard error.
#ifndef SWEEPDEMO_PLATFORM_USERINTERFACE_H
#define SWEEPDEMO_PLATFORM_USERINTERFACE_H

#include <cstdint>
#include <functional>
#include <string>

class CDialog;
class CView;
struct CPrintInfo;

// Message box styles, and the answers beyond IDOK.
constexpr unsigned MB_OK = 0;
constexpr unsigned MB_YESNO = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Runs the dialog modally; IDOK only when its data exchange succeeded on OK.
    virtual intptr_t RunModal(CDialog& dialog) = 0;
    // Shows a message box and waits until the user closes it; returns the button pressed. With
    // MB_YESNO, IDYES only when the user chose Yes.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;
    // Tells the user that a command failed (for instance, memory ran out) and why.
    virtual void ReportFailure(const std::string& message) = 0;
    // The print dialog; false cancels printing.
    virtual bool PreparePrinting(CPrintInfo& info);
    // Prints the view's pages on the printer that PreparePrinting settled, or shows them in a
    // print preview. Without a window system there is no printer: nothing happens.
    virtual void PrintPages(CView& /*view*/, CPrintInfo& /*info*/) {}
    virtual void PrintPreview(CView& /*view*/, CPrintInfo& /*info*/) {}
    // Shows a line of news in the frame's message pane (standard error without a window).
    virtual void SetMessageText(const std::string& text);
    // Shown while a blocking instrument call holds the window.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // Makes one instrument call that the user waits for, with the busy cursor, and returns when
    // it has returned. `waitingFor` says what is awaited ("Initializing the analyzer"). Here the
    // call is made directly; the window makes it on the instrument thread and stays alive
    // meanwhile. Either way the floating-point environment is the same after it as before.
    virtual void RunBlocking(const std::string& waitingFor, const std::function<void()>& call);

    static UserInterface& Current();
    // Makes `ui` current (null restores the default) and returns the previous one.
    static UserInterface* Install(UserInterface* ui);
};

// The message box of the window system, by its usual name: no owner, text, caption, style.
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);

// Shows the busy cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor() { UserInterface::Current().BeginWaitCursor(); }
    ~CWaitCursor() { UserInterface::Current().EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// The result of one library call, made through the current user interface's RunBlocking:
//     const int32_t code = BlockingCall("Initializing the analyzer", XEMBA_Initialize);
template <class Call, class... Args>
auto BlockingCall(const std::string& waitingFor, Call call, Args... args) {
    decltype(call(args...)) result{};
    UserInterface::Current().RunBlocking(waitingFor, [&] { result = call(args...); });
    return result;
}

#endif
