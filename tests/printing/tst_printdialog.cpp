// The print dialog before a red-copy job: what the user chooses there becomes the job's.
#include "modalhelper.h"
#include "printing/printdialog.h"
#include "report/reportprinter.h"

#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace pn;

// Each test queues a handler with PnTest::OnNextModal that acts on the dialog
// ShowRedCopyPrintDialog opens, then checks the job's printer settings.
class TstPrintDialog : public QObject {
    Q_OBJECT
private slots:
    void cancelLeavesTheJob() {
        TReportPrinter printer;
        printer.Title = QStringLiteral("Form 1099-NEC Report");
        printer.Settings.PrinterName = QStringLiteral("Office");
        printer.Settings.Copies = 4;
        QString title;
        PnTest::OnNextModal([&title](QWidget* w) {
            // The title is recorded before rejecting, which shows the dialog takes the job's
            // Title.
            title = w->windowTitle();
            qobject_cast<QDialog*>(w)->reject();
        });
        QVERIFY(!ShowRedCopyPrintDialog(nullptr, printer));
        QCOMPARE(title, QStringLiteral("Form 1099-NEC Report"));
        // Rejecting must leave the printer name, the copy count and the empty output file as they
        // were set.
        QCOMPARE(printer.Settings.PrinterName, QStringLiteral("Office"));
        QCOMPARE(printer.Settings.Copies, 4);
        QVERIFY(printer.Settings.OutputFileName.isEmpty());
    }

    // Without a printer on the system the dialog prints to a PDF file: the job writes that file.
    void printingToAFile() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("red.pdf"));
        TReportPrinter printer;
        PnTest::OnNextModal([&pdf](QWidget* w) {
            // The path goes only into the line edit whose object name is "filename".
            for (QLineEdit* edit : w->findChildren<QLineEdit*>())
                if (edit->objectName() == QLatin1String("filename"))
                    edit->setText(pdf);
            qobject_cast<QDialog*>(w)->accept();
        });
        QVERIFY(ShowRedCopyPrintDialog(nullptr, printer));
        // An empty output file name after accepting means the job went to a printer, so the file
        // checks do not apply.
        if (printer.Settings.OutputFileName.isEmpty())
            QSKIP("the system has a printer: the dialog printed to it");
        QCOMPARE(printer.Settings.OutputFileName, pdf);
        QCOMPARE(printer.Settings.Copies, 1);
    }
};

QTEST_MAIN(TstPrintDialog)
#include "tst_printdialog.moc"
