/*
 * Converts between edit text and numbers, and answers a bad real or integer alike: a message,
 * focus on the edit, and false.
 */
#include "kurvola/ui/field_input.h"

#include "kurvola/engine/num_text.h"
#include "platform/forms/dialogs.h"

#include <QLineEdit>

namespace kurvola {

QString RealText(double value) { return ToQ(FormatGeneral(value)); }

bool TypedReal(const QString& text, double& value) {
    QString typed = text;
    // 2.5 becomes 2,5 before parsing. Text that already has a comma is passed on as typed.
    if (!typed.contains(QLatin1Char(','))) typed.replace(QLatin1Char('.'), QLatin1Char(','));
    return TextToReal(FromQ(typed), value);
}

bool RefuseField(QLineEdit& edit, const QString& message) {
    forms::dialogs().information(message);
    edit.setFocus();
    return false;
}

bool ReadRealField(QLineEdit& edit, const QString& message, double& value) {
    return TypedReal(edit.text(), value) || RefuseField(edit, message);
}

bool ReadIntField(QLineEdit& edit, const QString& message, int& value) {
    return TextToInt(FromQ(edit.text()), value) || RefuseField(edit, message);
}

// Unlike ReadIntField, this shows no message: empty or malformed text quietly gives the fallback.
int EditInt(const QLineEdit& edit, int fallback) {
    bool ok = false;
    const int value = edit.text().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace kurvola
