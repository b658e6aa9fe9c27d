// Plays the user's part in modal windows: each step runs on the next modal window that opens
// (a dialog, a message box, a file or print dialog), in order. A step may open further modal
// windows (pressing OK can bring up a message box); the next step then runs on that one, inside
// the first. A modal window that no step expects is closed and recorded, so a test never hangs.
#ifndef SWEEPDEMO_TESTS_APP_MODALSCRIPT_H
#define SWEEPDEMO_TESTS_APP_MODALSCRIPT_H

#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <set>
#include <vector>

class QWidget;

class ModalScript {
public:
    using Step = std::function<void(QWidget*)>;

    ModalScript();

    void Then(Step step);
    bool Finished() const { return m_steps.empty(); }
    // The titles (or texts) of modal windows that opened with no step left for them.
    const std::vector<QString>& Unexpected() const { return m_unexpected; }

private:
    void Poll();

    QTimer m_timer;
    std::deque<Step> m_steps;
    std::set<QWidget*> m_busy;
    std::vector<QString> m_unexpected;
};

// The text of a message box that a step saw, then closed with OK.
QString AcceptMessageBox(QWidget* window);

class QFileDialog;
// Types the file's name into the dialog, in the file's folder, and confirms. (selectFile does not
// change a name field that has the focus.)
void ChooseFile(QFileDialog* dialog, const QString& path);

#endif
