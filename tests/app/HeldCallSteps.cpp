/*
 * Polls from the event loop until a held call begins, and drives the waits by a hand-set clock,
 * while giving up is timed in real time.
 */
#include "HeldCallSteps.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "InstrumentWait.h"

namespace {

constexpr int kGiveUpMs = 10000;

}  // namespace

void OnceHeld(fake::HeldCall& held, std::function<void()> step) {
    auto* poll = new QTimer;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(poll, &QTimer::timeout, [&held, poll, clock, step] {
        if (!held.Entered() && clock.elapsed() < kGiveUpMs) return;
        // Stopped before the step, which may process events itself: another tick would run it
        // twice.
        poll->stop();
        poll->deleteLater();
        if (held.Entered()) {
            step();
        } else {
            ADD_FAILURE() << "the held call was never made";
            held.Release();
        }
    });
    poll->start(2);
}

void WaitClockFixture::SetUp() {
    AppFixture::SetUp();
    InstrumentWait::SetClock([this] { return m_clockMs; });
}

void WaitClockFixture::TearDown() {
    AppFixture::TearDown();
    // The clock reads a member of this fixture, so it must not outlive it.
    InstrumentWait::SetClock(nullptr);
}

QString WaitClockFixture::PaneAt(qint64 ms, const QString& expected) {
    // Moves only the waits' clock; qWaitFor still allows 10 s of real time.
    m_clockMs = ms;
    // The text is the answer; the test compares it.
    static_cast<void>(QTest::qWaitFor([&] { return Pane(0)->text() == expected; }, kGiveUpMs));
    return Pane(0)->text();
}
