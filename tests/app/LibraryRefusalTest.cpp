// An instrument library the window cannot use is refused before any window opens: a box names
// the library and the operation it lacks, and the program ends with status 1.
#include <dlfcn.h>

#include <QMessageBox>
#include <filesystem>

#include "AppFixture.h"

namespace {

class LibraryRefusalTest : public AppFixture {
protected:
    void TearDown() override {
        AppFixture::TearDown();
        if (m_library != nullptr) dlclose(m_library);
    }
    // Loads a libxemba.so.1 that lacks this operation, as the loader would have for the program.
    std::filesystem::path LoadLibraryWithout(const char* operation) {
        const std::filesystem::path folder =
            std::filesystem::canonical(std::filesystem::path(INCOMPLETE_XEMBA_DIR) / operation);
        m_library = dlopen((folder / "libxemba.so.1").c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(m_library, nullptr) << dlerror();
        return folder / "libxemba.so.1";
    }

    void* m_library = nullptr;
};

TEST_F(LibraryRefusalTest, ALibraryLackingAnOperationIsRefusedInABoxBeforeAnyWindow) {
    const std::filesystem::path library = LoadLibraryWithout("XEMBA_GetFastSweep");
    QString message;
    bool frameOpen = true;
    m_modals->Then([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        message = box->text();
        frameOpen = m_app->m_pMainWnd != nullptr;
        box->accept();
    });
    m_app = std::make_unique<CSweepDemoApp>();
    EXPECT_FALSE(m_app->InitInstance());
    EXPECT_FALSE(frameOpen);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(m_app->ExitInstance(), 1);
    EXPECT_EQ(message.toStdString(), "The instrument library " + library.string() +
                                         " cannot be used: it lacks XEMBA_GetFastSweep.");
}

}  // namespace
