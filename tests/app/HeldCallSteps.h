// What the window tests do while the fake library holds a call: a step run once the call has
// begun, and a clock of the test's own for the waits, which stands still until the test moves it.
#ifndef SWEEPDEMO_TESTS_APP_HELDCALLSTEPS_H
#define SWEEPDEMO_TESTS_APP_HELDCALLSTEPS_H

#include <QString>
#include <functional>

#include "AppFixture.h"
#include "FakeXemba.h"

// Runs `step` on the user-interface thread (from the events the wait processes) once the held
// call has begun. A call that never begins fails the test and is let go.
void OnceHeld(fake::HeldCall& held, std::function<void()> step);

class WaitClockFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the clock to `ms` past the start of the wait, and returns the message pane's text
    // once it reads `expected`, or when the pane has had long enough.
    QString PaneAt(qint64 ms, const QString& expected);

    qint64 m_clockMs = 0;
};

#endif
