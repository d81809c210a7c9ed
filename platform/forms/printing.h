// Printing a window: its picture on one page of the chosen printer.
#pragma once

class QPrinter;
class QWidget;

namespace forms {

// The process's printer, set up by the print dialog (tests point it at a PDF file).
QPrinter& printer();

// Prints what the widget shows, scaled to the page width (never beyond its own size at 96 dpi) and kept
// in proportion, on one page. Throws forms::Error when the printer does not start.
void printWidget(QWidget& widget, QPrinter& target);

// The command: the print dialog, and when it is confirmed the window on the process's printer.
// Returns true when printed.
bool printWindow(QWidget& window);

}  // namespace forms
