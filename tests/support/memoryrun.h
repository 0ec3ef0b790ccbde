#pragma once

#include "report/reportprinter.h"

#include <QStringList>
#include <functional>

namespace PnTest {

// Runs one report job through the page canvas into memory and returns what it recorded.
inline pn::TMemorySink RunIntoMemory(const std::function<void(pn::TReportPrinter&)>& print) {
    pn::TMemorySink sink;
    pn::TReportPrinter printer;
    printer.SetOutput(&sink);
    printer.OnPrint = print;
    printer.Execute();
    return sink;
}

// The texts a recorded page draws, in drawing order.
inline QStringList PageTexts(const pn::TRecordedPage& page) {
    QStringList texts;
    for (const pn::TDrawOp& op : page.List.Ops)
        if (op.Kind == pn::TOpKind::Text)
            texts << op.Text;
    return texts;
}

} // namespace PnTest
