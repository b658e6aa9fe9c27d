// Where the recent-file list lives: in the user's folder for settings, or, where the environment
// names none (HOME unset, no absolute XDG_CONFIG_HOME), nowhere, with one warning.
#include <QFile>
#include <optional>

#include "AppFixture.h"
#include "NamedRow.h"
#include "RecentFileList.h"

namespace {

using rows::PrintTo;

// Starts the application under different values of HOME and XDG_CONFIG_HOME and checks that the
// recent-file list, its menu item and its settings file are all there or all absent. Each HomeRow
// sets or removes both variables before StartApp, and a document is then opened to give the list
// something to hold. CapturedMessages collects Qt's messages meanwhile, so that this warning can
// be counted; the count compares whole messages, so the text must match exactly.
const QString kNoListWarning = QStringLiteral(
    "No recent-file list is kept: neither HOME nor XDG_CONFIG_HOME names a folder for the "
    "settings.");

// Qt's messages for the object's lifetime.
class CapturedMessages {
public:
    CapturedMessages() { m_previous = qInstallMessageHandler(Capture); }
    ~CapturedMessages() {
        // The handler goes back first, so nothing more is added once the list is cleared. The list
        // is static and outlives the object; left filled, it would carry one row's warning into
        // the next row's count.
        qInstallMessageHandler(m_previous);
        messages().clear();
    }
    // A copy's destructor would restore the handler and empty the list while the first object
    // still needs both.
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    // Qt takes a plain function as its handler, with no pointer to an object, so the list has to
    // be reachable without one.
    static QStringList& messages() {
        static QStringList list;
        return list;
    }

private:
    static void Capture(QtMsgType, const QMessageLogContext&, const QString& message) {
        messages().append(message);
    }

    QtMessageHandler m_previous = nullptr;
};

struct HomeRow {
    const char* name;
    // None: unset. A value with a leading slash stands for a folder of the test's own.
    std::optional<const char*> home;
    std::optional<const char*> xdg;
    bool listKept;
};

// An empty string is still set, as an empty value; only nullopt removes the variable.
void Set(const char* variable, std::optional<QString> value) {
    if (value) {
        qputenv(variable, value->toLocal8Bit());
    } else {
        qunsetenv(variable);
    }
}

}  // namespace

class SettingsLocation : public AppFixture, public ::testing::WithParamInterface<HomeRow> {};

TEST_P(SettingsLocation, KeepsTheRecentFileListOnlyInAFolderOfTheUsers) {
    const HomeRow& row = GetParam();
    // "/config" becomes the folder config under the test's own path, while "config" stays
    // relative. For "" the character read is the terminating zero, so it passes through as empty.
    const auto inTest = [this](std::optional<const char*> name) -> std::optional<QString> {
        if (!name) return std::nullopt;
        return **name == '/' ? TempPath(QString::fromUtf8(*name + 1)) : QString::fromUtf8(*name);
    };
    Set("HOME", inTest(row.home));
    Set("XDG_CONFIG_HOME", inTest(row.xdg));
    QFile(TempPath("opened.dat")).open(QIODevice::WriteOnly);
    {
        // Made before StartApp so that messages from startup are caught too.
        const CapturedMessages captured;
        StartApp();
        ASSERT_TRUE(m_app->OpenDocumentFile(TempPath("opened.dat").toStdString()));
        EXPECT_EQ(m_app->GetRecentFileList() != nullptr, row.listKept);
        EXPECT_EQ(Item("&File", "&1 " + TempPath("opened.dat")) != nullptr, row.listKept);
        if (!row.listKept) {
            EXPECT_FALSE(IsEnabled("&File", "Recent File"));
        }
        StopApp();
        // Counted after StopApp, so a second warning on closing would fail the row as well.
        EXPECT_EQ(CapturedMessages::messages().count(kNoListWarning), row.listKept ? 0 : 1)
            << CapturedMessages::messages().join('\n').toStdString();
    }
    EXPECT_EQ(QFile::exists(SettingsFile()), row.listKept);
}

INSTANTIATE_TEST_SUITE_P(
    Environment, SettingsLocation,
    ::testing::Values(HomeRow{"home_unset", std::nullopt, std::nullopt, false},
                      HomeRow{"home_empty", "", std::nullopt, false},
                      HomeRow{"home_unset_and_a_relative_xdg_folder", std::nullopt, "config",
                              false},
                      HomeRow{"home_unset_and_an_xdg_folder", std::nullopt, "/config", true},
                      HomeRow{"a_home_and_no_xdg_folder", "/home", std::nullopt, true}),
    [](const auto& row) { return std::string(row.param.name); });
