// The main window on a desktop of 1280 x 1024 whose windows get frames: the framed window fills the
// work area. The test has its own main, which sets up that offscreen desktop before the application.
#include "kurvola/ui/kurvola_windows.h"
#include "kurvola/ui/main_window.h"
#include "platform/forms/application.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace kurvola {
namespace {

TEST(MainWindowFrame, TheFramedWindowFillsTheWorkArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area.size(), QSize(1280, 1024));
    KurvolaWindows windows;
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    const QMargins frame = Form1->windowHandle()->frameMargins();
    EXPECT_FALSE(frame.isNull());
    EXPECT_EQ(Form1->frameGeometry(), area);
    EXPECT_EQ(Form1->geometry(), area.marginsRemoved(frame));
}

}  // namespace
}  // namespace kurvola

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TEST_DATA_DIR "/offscreen_1280x1024.json");
    forms::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
