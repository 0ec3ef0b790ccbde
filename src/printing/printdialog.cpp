/*
 * Shows Qt's print dialog for a page printer's job and, when the user accepts it, writes the
 * chosen printer or PDF file, the copy count and collation back into the printer's settings.
 */
#include "printing/printdialog.h"

#include "report/reportprinter.h"

#include <QPrintDialog>
#include <QPrinter>

namespace pn {

bool ShowRedCopyPrintDialog(QWidget* parent, TReportPrinter& printer) {
    // The dialog opens on the job's printer when one is set, otherwise on Qt's default.
    QPrinter device(QPrinter::HighResolution);
    if (!printer.Settings.PrinterName.isEmpty())
        device.setPrinterName(printer.Settings.PrinterName);
    device.setDocName(printer.Title);
    QPrintDialog dialog(&device, parent);
    dialog.setWindowTitle(printer.Title);
    // A run prints every form it selects: no page ranges, no selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A PDF with a file name becomes the output file. Otherwise any earlier output file is
    // cleared, so the job goes to the chosen printer instead of a file.
    if (device.outputFormat() == QPrinter::PdfFormat && !device.outputFileName().isEmpty()) {
        printer.Settings.OutputFileName = device.outputFileName();
    } else {
        printer.Settings.OutputFileName.clear();
        printer.Settings.PrinterName = device.printerName();
    }
    printer.Settings.Copies = device.copyCount();
    printer.Settings.Collate = device.collateCopies();
    return true;
}

} // namespace pn
