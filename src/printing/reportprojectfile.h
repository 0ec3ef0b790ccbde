#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace pn {

// One drawing element of a form face. All geometry is in inches; X is measured from the left edge
// of the sheet, Y from the top of the form (the slot base of the official sheets), so a face may
// reach slightly above 0 (the CORRECTED line sits above the box grid).
struct TFaceItem {
    enum Kind {
        Box,    // framed box: number, caption laid out inside by the renderer
        Check,  // check-box square, optionally with a label beside it
        Text,   // free text (legends, headings, instructions)
        Rule,   // straight line from From to To
        Title,  // OMB number, tax year and form number block
        Copy,   // copy name and legend of the copy being drawn
        Footer, // "Form ..." line below the grid
    };
    Kind FKind = Box;
    QString Id;      // boxes and checks: the identifier tests and layouts refer to
    QString Number;  // box number as printed ("1", "2a")
    QString Caption; // caption, or the text of a Text item, or the label of a Check
    QRectF Rect;
    QPointF From, To;          // rules
    double Size = 6.0;         // caption or text size in points
    double NumberSize = 6.5;   // box number size in points
    double Indent = 0.0;       // extra left indent of the caption (room for a square)
    double CaptionWidth = 0.0; // when > 0 the caption wraps within this width
    double LineWidth = 0.5;    // rules, in points
    bool Bold = false;
    bool Italic = false;
    bool Dollar = false;         // money box: a "$" in front of the value line
    double DollarBaseline = 0.0; // baseline of the "$" below the box top; 0 = under the caption
    bool Shaded = false;         // grey fill
    bool Framed = true;          // boxes without frame only carry their caption (signature lines)
    bool Dashed = false;         // rules
    bool LabelLeft = false;
    int Align = 0; // Qt::Alignment flags for Text items; 0 = left/top
};

// One named parameter of a report and where its value is printed, in face coordinates.
struct TParamField {
    QString Name;
    QRectF Rect;
    int Align = 0; // Qt::Alignment flags (horizontal part); 0 = left
    QString FontFamily;
    double FontSize = 10.0;
};

// One copy of the form that a page carries; the face is drawn with its top at Top inches.
struct TFaceCopy {
    double Top = 0.0;
    QString Name;   // "Copy B"
    QString For;    // "For Recipient"
    QString Legend; // text printed under the copy name
    QString Note;   // text after the form number in the footer, "(keep for your records)"
};

// One report of the project: page size, face, copies per page, parameter fields and the screen
// rectangles of the form screen that shows this face as its background.
struct TReportDef {
    QString Name; // "Form1099NEC"
    QSizeF PageSize{8.5, 11.0};
    QString FormNumber; // "1099-NEC"
    QString Title;      // "Nonemployee Compensation"
    QString TaxYear;    // "2021"
    QString Omb;        // "1545-0116"
    QString Url;        // "www.irs.gov/Form1099NEC"
    QString FieldFontFamily{QStringLiteral("Courier New")};
    double FieldFontSize = 10.0;
    QList<TFaceItem> Items;
    QList<TFaceCopy> Copies;
    QList<TParamField> Fields;
    QMap<QString, QRectF> ScreenControls; // edit controls by control name
    QMap<QString, QRectF> ScreenLabels;   // read-only labels by label name

    const TParamField* Field(const QString& name) const;
    const TFaceItem* Item(const QString& id) const;
    // The area the face covers, in face coordinates (union of all items).
    QRectF FaceBounds() const;
};

// The report project TaxForms.RAV: our own JSON format, loaded once and read by the form
// screens (background and control rectangles) and the program-generated print route.
class TReportProjectFile {
public:
    // The report names the program relies on.
    static const QStringList& KnownReportNames();
    static QString FileName() { return QStringLiteral("TaxForms.RAV"); }
    static QString BuiltInPath() { return QStringLiteral(":/pn1099/TaxForms.RAV"); }

    // Parse a project from JSON text; sourceName names it in error messages. Raises
    // EPrintException with a readable message on any fault.
    static TReportProjectFile FromJson(const QByteArray& json, const QString& sourceName);
    // Load from a file; raises EPrintException when it is missing or bad.
    static TReportProjectFile FromFile(const QString& path);
    // The copy compiled into the program.
    static TReportProjectFile BuiltIn();

    // Where the program looks for TaxForms.RAV: the program folder, then the installed data
    // folder (<prefix>/share/pn1099/). Returns the first existing file, or an empty text.
    static QString FindFile(const QStringList& folders);
    static QStringList DefaultSearchFolders();
    // The project the program uses: the first file found in the folders, else the built-in copy.
    // A file that is found but cannot be used is reported in *error (empty when all went well)
    // and the built-in copy is used instead, so printing keeps working.
    static TReportProjectFile Locate(const QStringList& folders, QString* error);
    // The project of the running program: located in the default folders on first use and kept
    // until the program ends. A found file that cannot be used is reported once (warning
    // message) and the built-in copy serves instead.
    static const TReportProjectFile& Program();

    const QString& Source() const { return FSource; }
    int Version() const { return FVersion; }
    const QList<TReportDef>& Reports() const { return FReports; }
    bool HasReport(const QString& name) const;
    // Raises EPrintException when the project has no report of that name.
    const TReportDef& Report(const QString& name) const;

private:
    QString FSource;
    int FVersion = 0;
    QList<TReportDef> FReports;
};

} // namespace pn
