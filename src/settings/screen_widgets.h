#pragma once
// The parts the upload and data verification screens are built from: a centred title,
// a date picker showing the short date, and a named command button that Enter presses.

#include <QString>

class QDateEdit;
class QLabel;
class QPushButton;
class QWidget;

namespace settings {

QLabel *screenTitle(const QString &text, QWidget *parent);
QDateEdit *datePicker(const char *name, QWidget *parent);
QPushButton *commandButton(const char *name, const QString &caption, QWidget *parent);

} // namespace settings
