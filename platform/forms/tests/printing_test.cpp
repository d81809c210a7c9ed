/*
 * Prints a form into a PDF file and inspects the result. The script answers the print dialog,
 * refused first and accepted second, and the same output path shows whether anything was written.
 */
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/printing.h"
#include "platform/forms/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives -1 for a file that cannot be opened or does not start as a PDF, which keeps failure apart
// from a document of zero pages. Latin-1 turns each byte into one character, so binary data does
// not disturb the search.
int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = file.readAll();
    if (!pdf.startsWith("%PDF")) return -1;
    // Page objects, not the page tree ("/Type /Pages").
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

TEST(Printing, APrintedWindowGivesAOnePagePdf) {
    forms::ScriptedDialogs script;
    forms::ScopedDialogService use(script);
    QDir().mkpath(TEST_OUTPUT_DIR);
    const QString path = QStringLiteral(TEST_OUTPUT_DIR "/printed_window.pdf");
    // A file left by an earlier run would defeat the check that a refused dialog writes nothing.
    QFile::remove(path);
    // Set on the shared printer, which printWindow() then prints through.
    forms::printer().setOutputFormat(QPrinter::PdfFormat);
    forms::printer().setOutputFileName(path);

    forms::Form form("Фурье-анализ", 1200, 900);
    form.menuBar().addItem("Печать формы ...");
    forms::Label label(form.client(), "Файл данных: fourier.fou", 10, 10);
    form.show();
    QTest::qWait(0);

    script.answerPrint(false);
    EXPECT_FALSE(forms::printWindow(form));
    EXPECT_FALSE(QFile::exists(path));

    script.answerPrint(true);
    EXPECT_TRUE(forms::printWindow(form));
    EXPECT_EQ(pdfPageCount(path), 1);
    EXPECT_GT(QFile(path).size(), 1000);
    EXPECT_TRUE(script.problems().isEmpty());
}

}  // namespace
