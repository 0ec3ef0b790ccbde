#pragma once

#include "report/drawlist.h"

#include <QHash>
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace pn {

class TReplaceFiles;
class TSnapshotReader;

struct TPdfInfo {
    QString Title, Author, Subject, Creator, Producer;
    // The document information every export of this program carries.
    static TPdfInfo Application();
};

// A small PDF writer for recorded pages. Text is set in the standard Type 1 fonts (Helvetica,
// Courier, Times; not embedded) with WinAnsiEncoding, so texts, fonts and positions are exactly
// those of the recording; the script face ("Coronet") is URW Z003, whose Type 1 program the file
// embeds (Times-Italic at Z003's widths when the font file is not installed); each artwork becomes
// one form XObject that every page draws with "Do"; page content streams are zlib-compressed. Pages
// are written as they arrive, so memory stays flat. The page tree, fonts and the shared resource
// dictionary follow the pages at the end. The document is written beside its file and put in
// place whole by EndDocument: a failed or aborted export leaves an earlier file of that name as it
// was. Raises EFileError (with the system's reason) when the file cannot be written.
class TPdfWriter : public TPageSink {
public:
    TPdfWriter(QString fileName, TPdfInfo info);
    ~TPdfWriter() override;

    void BeginDocument(const TDocumentInfo& info) override;
    void AddArtwork(const TArtwork& artwork) override;
    void AddPage(const TRecordedPage& page) override;
    void EndDocument() override;
    void AbortDocument() override;

    // Renders a whole snapshot into fileName.
    static void Export(TSnapshotReader& snapshot, const QString& fileName, const TPdfInfo& info);

private:
    struct TZ;
    int NewObject();
    void BeginObject(int number);
    void Write(const std::string& bytes);
    QByteArray Deflate(const std::string& data);
    void Content(std::string& out, const TDrawList& list, double pageHeight);
    int FontResource(TBase14 face);
    void WriteScriptFont(int object);

    QString FFileName;
    TPdfInfo FInfo;
    std::unique_ptr<TReplaceFiles> FFile; // the document until EndDocument
    quint64 FPos = 0;
    std::vector<quint64> FOffsets; // by object number - 1
    std::vector<int> FPageObjects;
    int FFontObjects[kOutputFaceCount] = {};
    QHash<int, int> FArtworkObjects; // artwork id -> object
    std::string FScratch, FOut;
    std::unique_ptr<TZ> FZ;
    QDateTime FCreated;
};

} // namespace pn
