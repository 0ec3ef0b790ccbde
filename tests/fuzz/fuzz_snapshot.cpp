// A snapshot stream (.ndr) of any contents through the reader, the preview's painting (at a
// small zoom), and the PDF and HTML writers, as opening a saved report in the preview and
// exporting it would.
#include "common/exceptions.h"
#include "fuzzinput.h"
#include "report/htmlwriter.h"
#include "report/painterrenderer.h"
#include "report/pdfwriter.h"
#include "report/snapshot.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

// Qt and fontconfig (built without frame pointers) fill their font caches on first use; full
// allocation stacks let the leak suppressions recognise them.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // The font database is loaded once here, not inside the first input (where it would count
    // as that input's leak).
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.drawText(0, 8, QStringLiteral("x"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString folder = PnFuzz::ScratchFolder();
    PnFuzz::WriteFile(folder + QStringLiteral("in.ndr"),
                      QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        pn::TSnapshotReader reader(folder + QStringLiteral("in.ndr"));
        const pn::TArtworkLookup artworks = [&reader](int id) -> const pn::TArtwork* {
            try {
                return reader.Artwork(id);
            } catch (const EFileError&) {
                return nullptr;
            }
        };
        QImage image(90, 120, QImage::Format_RGB32);
        for (int n = 1; n <= std::min(reader.PageCount(), 4); ++n) {
            const pn::TRecordedPage page = reader.Page(n);
            QPainter painter(&image);
            pn::TPainterRenderer::PaintPage(painter, page, artworks, pn::TInchFrame{{}, 10.0},
                                            true);
        }
        pn::TPdfWriter::Export(reader, folder + QStringLiteral("out.pdf"),
                               pn::TPdfInfo::Application());
        pn::THtmlWriter::Export(reader, folder + QStringLiteral("out.html"));
    } catch (const EFileError&) {
    }
    return 0;
}
