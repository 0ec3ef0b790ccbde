#pragma once

#include "report/printersettings.h"

#include <QMap>

// A printer catalogue for tests: printers that exist only here, so no test depends on (or waits
// for) the machine's print system. Installs itself on construction, restores the system's on
// destruction.
class TFakePrinters : public pn::TPrinterCatalog {
public:
    struct TPrinter {
        QList<QPageSize> Sizes;
        QStringList Bins;
        bool Collate = false;
        bool Duplex = false;
    };

    TFakePrinters() { pn::SetPrinterCatalog(this); }
    ~TFakePrinters() override { pn::SetPrinterCatalog(nullptr); }

    // "Office Laser" (Letter, Legal, A4; automatic and lower tray; collates, two-sided) and
    // "Label Writer" (A6 only, no paper source, neither collation nor two-sided printing).
    static TFakePrinters* Standard() {
        auto* fake = new TFakePrinters;
        fake->Add(
            QStringLiteral("Office Laser"),
            {{QPageSize(QPageSize::Letter), QPageSize(QPageSize::Legal), QPageSize(QPageSize::A4)},
             {QStringLiteral("Automatically Select"), QStringLiteral("Lower")},
             true,
             true});
        fake->Add(QStringLiteral("Label Writer"), {{QPageSize(QPageSize::A6)}, {}, false, false});
        return fake;
    }

    void Add(const QString& name, const TPrinter& printer) {
        FNames << name;
        FPrinters[name] = printer;
    }

    QStringList Printers() const override { return FNames; }
    QList<QPageSize> PaperSizes(const QString& printer) const override {
        if (printer.isEmpty())
            return {QPageSize(QPageSize::Letter), QPageSize(QPageSize::Legal),
                    QPageSize(QPageSize::A4)};
        return FPrinters.value(printer).Sizes;
    }
    QStringList Bins(const QString& printer) const override {
        return FPrinters.value(printer).Bins;
    }
    bool SupportCollate(const QString& printer) const override {
        return FPrinters.value(printer).Collate;
    }
    bool SupportDuplex(const QString& printer) const override {
        return FPrinters.value(printer).Duplex;
    }

private:
    QStringList FNames;
    QMap<QString, TPrinter> FPrinters;
};
