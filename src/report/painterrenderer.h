#pragma once

#include "report/drawlist.h"
#include "report/inchframe.h"
#include "report/printersettings.h"

#include <functional>
#include <memory>

class QPainter;

namespace pn {

using TArtworkLookup = std::function<const TArtwork*(int id)>;

// Draws recorded pages with QPainter: the preview (any zoom) and the printer. The frame maps
// inches to the painter's device; fonts are the standard faces' metric twins (DeviceFont), so
// text lands where the PDF output puts it.
class TPainterRenderer {
public:
    // screen: draw the preview-only guides too.
    static void PaintPage(QPainter& painter, const TRecordedPage& page,
                          const TArtworkLookup& artworks, const TInchFrame& frame, bool screen);
    static void PaintList(QPainter& painter, const TDrawList& list, const TArtworkLookup& artworks,
                          const TInchFrame& frame, bool screen, int depth = 0);
};

// The printer as a page sink: each page is printed as it arrives, full page (no margins), so
// inches are measured from the physical sheet's corner. Raises EPrintException when the printer
// cannot begin the document.
std::unique_ptr<TPageSink> CreatePrinterSink(const TPrinterSettings& settings);
// Whether the printer of settings makes several copies itself.
bool PrinterMakesCopies(const TPrinterSettings& settings);

} // namespace pn
