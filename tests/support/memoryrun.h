#pragma once

#include "report/reportprinter.h"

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

} // namespace PnTest
