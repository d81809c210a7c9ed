// Numbers in the windows' edits: reals typed with a decimal comma or a decimal point, integers without a
// separator, and the form in which the windows write numbers back (with the comma).
#pragma once

#include <QString>

#include <string>

class QLineEdit;

namespace kurvola {

inline QString ToQ(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQ(const QString& text) { return text.toStdString(); }

// A real as the windows show it (FormatGeneral: decimal comma, up to 15 significant digits).
QString RealText(double value);
// The widest text RealText gives, which an edit that shows computed reals must hold whole.
inline const QString kLongestRealText = QStringLiteral("-0,0000123456789012345");
// The widest text of a real kept with 6 significant digits, as the data file keeps them.
inline const QString kLongestFileRealText = QStringLiteral("-0,0000123457");

// A typed real: the number check with the decimal comma, also when the number is written with a point
// instead (the files write points). A text holding both, or two separators, is no number. False leaves
// `value` untouched.
bool TypedReal(const QString& text, double& value);

// Shows `message`, puts the focus on the edit and returns false: a bad entry refused.
bool RefuseField(QLineEdit& edit, const QString& message);

// The typed real of an edit. On a bad entry shows `message`, puts the focus on the edit and returns
// false, leaving `value` as it was.
bool ReadRealField(QLineEdit& edit, const QString& message, double& value);
// The same for an integer field (an exponent is allowed, the value is truncated toward zero).
bool ReadIntField(QLineEdit& edit, const QString& message, int& value);

// The integer a read-only edit shows (written there by its up-down or by the program); `fallback`
// when it holds none.
int EditInt(const QLineEdit& edit, int fallback);

}  // namespace kurvola
