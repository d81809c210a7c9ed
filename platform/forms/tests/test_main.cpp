// The tests need an application object for widgets, fonts and painting; they run offscreen.
#include "platform/forms/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs the binary without the test environment; no test may need a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
