// A document with one counting view, a scripted user interface and a freshly reset fake library,
// with commands sent through the real routing table the way the menu sends them.
#ifndef SWEEPDEMO_TESTS_DOCUMENTFIXTURE_H
#define SWEEPDEMO_TESTS_DOCUMENTFIXTURE_H

#include <gtest/gtest.h>

#include "CommandRouter.h"
#include "CountingView.h"
#include "FakeXemba.h"
#include "ScriptedUserInterface.h"
#include "SweepDemoDoc.h"
#include "resource.h"

class DocumentFixture : public ::testing::Test {
protected:
    DocumentFixture() {
        fake::Reset();
        doc.AddView(&view);
        router.SetTargets({&doc});
    }
    ~DocumentFixture() override { doc.RemoveView(&view); }

    // Sends the command as the menu does; true if it ran.
    bool Send(unsigned id) { return router.Execute(id); }
    bool Enabled(unsigned id) { return router.Query(id).m_bEnabled; }

    // Initialize, then Configure confirmed with its presets.
    void InitializeAndConfigure() {
        ASSERT_TRUE(Send(ID_COMMAND_INITIALIZE));
        ui.AcceptDialog(IDD_CONFIG);
        ASSERT_TRUE(Send(ID_COMMAND_CONFIGURE));
        fake::Reset();
        view.redraws = 0;
    }

    ScriptedUserInterface ui;
    CSweepDemoDoc doc;
    CountingView view;
    CommandRouter router;
};

#endif
