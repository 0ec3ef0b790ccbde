#pragma once

class QWidget;

namespace pn {

class TReportPrinter;

// The operating system's print dialog before a red-copy job (route 2 of the print run). The
// printer chosen there and its number of copies, or the PDF file when the dialog prints to a
// file, become the page printer's job; the stored print setup is applied on top when the job
// starts, so a stored printer takes the place of the one chosen. False when the user cancelled:
// then the job is left as it was.
bool ShowRedCopyPrintDialog(QWidget* parent, TReportPrinter& printer);

} // namespace pn
