/*
 * Sets up the Qt application and keeps exceptions from leaving event code. Handlers go through
 * runGuarded, which catches at the call itself; Application::notify catches what still escapes
 * from event delivery. Both hand the exception to showException or showUnknownException, which
 * open an error box through dialogs() and swallow a failure of the box.
 */
#include "platform/forms/application.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

#include <QKeyEvent>
#include <QLibraryInfo>

#include <clocale>

namespace forms {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    std::setlocale(LC_NUMERIC, "C");
    translated_ = qtTranslations_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (translated_) installTranslator(&qtTranslations_);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        // Alt with a letter belongs to the form's menu before any control sees it.
        if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
            // window() finds the top-level window of whichever control has the focus, and the cast
            // gives null when that window is not a Form. A true result from altKey ends the key
            // press here, before the control gets it.
            if (auto* form = dynamic_cast<Form*>(static_cast<QWidget*>(receiver)->window()))
                if (form->altKey(*static_cast<QKeyEvent*>(event))) return true;
        }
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
    // Calling an empty std::function would throw, so a control without a handler does nothing.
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
    // Without a predicate the answer is yes, while one that throws gives false.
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
    // The wrapper holds its own handler, so the caller need not keep the original alive.
    return [handler = std::move(handler)] { runGuarded(handler); };
}

void ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace forms
