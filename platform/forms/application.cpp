#include "platform/forms/application.h"

#include "platform/forms/dialogs.h"

#include <clocale>

namespace forms {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    std::setlocale(LC_NUMERIC, "C");
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showException(error);
    } catch (...) {
        showUnknownException();
    }
    return false;
}

void showException(const std::exception& error) noexcept {
    try {
        dialogs().error(QString::fromUtf8(error.what()));
    } catch (...) {
        // Nothing more can be shown when the error box itself fails.
    }
}

void showUnknownException() noexcept {
    try {
        dialogs().error(QString());
    } catch (...) {
    }
}

void runGuarded(const Handler& handler) noexcept {
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& error) {
        showException(error);
    } catch (...) {
        showUnknownException();
    }
}

bool runGuarded(const std::function<bool()>& predicate) noexcept {
    if (!predicate) return true;
    try {
        return predicate();
    } catch (const std::exception& error) {
        showException(error);
    } catch (...) {
        showUnknownException();
    }
    return false;
}

Handler guarded(Handler handler) {
    return [handler = std::move(handler)] { runGuarded(handler); };
}

void ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace forms
