// The application object, the message pump and the handler guard.
//
// Every event handler that the stand-in connects (menu items, buttons, edits, form events) runs inside
// runGuarded: an exception that escapes a handler is shown in an error box, the handler ends there and
// the program goes on, as the old form library's standard exception display did.
#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <functional>
#include <stdexcept>

namespace forms {

using Handler = std::function<void()>;

// An error of the form library (a picture that cannot be read or written, a printer that does not start);
// its message is shown by the exception display.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The application object: QApplication with LC_NUMERIC put back to "C" after Qt has set the locale, so
// that printf and scanf formats read and write numbers with a point, and with Qt's own Russian
// translations loaded, so that the standard dialogs and buttons speak the program's language.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    // Backstop for exceptions thrown from code that Qt itself dispatches.
    bool notify(QObject* receiver, QEvent* event) override;
    // False when Qt's Russian translations could not be loaded (the dialogs then stay in English).
    bool translated() const { return translated_; }

private:
    QTranslator qtTranslations_;
    bool translated_ = false;
};

// Runs a handler; an exception that escapes it is shown by showException.
void runGuarded(const Handler& handler) noexcept;
// Runs a predicate (a close query); an exception counts as false after it has been shown.
bool runGuarded(const std::function<bool()>& predicate) noexcept;
// Wraps a handler so that every call is guarded.
Handler guarded(Handler handler);

// The standard exception display: an error box with the message (empty for an exception of unknown kind).
void showException(const std::exception& error) noexcept;
void showUnknownException() noexcept;

// Lets the window system deliver waiting input and repaints before a computation goes on.
void ProcessMessages();

}  // namespace forms
