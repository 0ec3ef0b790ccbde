#pragma once

#include "report/drawlist.h"

#include <QSet>
#include <QString>
#include <memory>

namespace pn {

class TReplaceFiles;
class TSnapshotReader;

// Writes recorded pages as one self-contained HTML file: every page is an inline SVG of the
// sheet's true size (width and height in inches, user units in points), artwork is one SVG symbol
// drawn by each page with <use>. Text uses the standard faces' names with Arial, Courier New and
// Times New Roman as the browser's alternatives. Pages are written as they arrive.
// The document is written beside its file and put in place whole by EndDocument: a failed or
// aborted export leaves an earlier file of that name as it was. Raises EFileError (with the
// system's reason) when the file cannot be written.
class THtmlWriter : public TPageSink {
public:
    explicit THtmlWriter(QString fileName);
    ~THtmlWriter() override;

    void BeginDocument(const TDocumentInfo& info) override;
    void AddArtwork(const TArtwork& artwork) override;
    void AddPage(const TRecordedPage& page) override;
    void EndDocument() override;
    void AbortDocument() override;

    static void Export(TSnapshotReader& snapshot, const QString& fileName);

private:
    void Write(const QString& text);

    QString FFileName;
    std::unique_ptr<TReplaceFiles> FFile; // the document until EndDocument
};

} // namespace pn
