#pragma once

#include <QSizeF>
#include <QString>

namespace pn {

enum class TOrientation { Default, Portrait, Landscape };
enum class TDuplex { None, Vertical, Horizontal }; // Vertical: long-edge binding

// The printer choices a print job runs with. Filled before every job by the owner's
// before-print handler from the stored print setup; empty names mean the system's default
// printer, its default paper and its default source.
struct TPrinterSettings {
    QString PrinterName;
    QString Paper; // paper-size name as the printer lists it
    QString Bin;   // paper-source name as the printer lists it
    TOrientation Orientation = TOrientation::Default;
    bool Collate = false;
    TDuplex Duplex = TDuplex::None;
    int Copies = 1;
    QString OutputFileName; // not empty: print into this PDF file instead of a printer

    // The sheet in inches for Paper (Letter when empty or unknown) in the orientation.
    QSizeF SheetInches() const;
};

} // namespace pn
