#include "printing/reportprojectfile.h"

#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

// ---------------------------------------------------------------------------------------------
// TaxForms.RAV, format version 1
//
// A UTF-8 JSON document. All lengths are inches; points only for font sizes and line widths.
// Face coordinates: X from the left edge of the sheet, Y from the top of the form, so that a
// face drawn with its top at an official slot base lines up with the pre-printed sheets.
//
// {
//   "format": "PN1099 report project",
//   "version": 1,                              readers refuse versions they do not know
//   "reports": [ {
//     "name": "Form1099NEC",                   one of the eight known report names, once each
//     "page": [8.5, 11],                       page width and height
//     "form": "1099-NEC", "title": "...", "year": "2021", "omb": "1545-0116",
//     "url": "www.irs.gov/Form1099NEC",        used by the title block and footer items
//     "fieldFont": ["Courier New", 10],        default font of the parameter fields
//     "copies": [ { "top": 0.5, "name": "Copy B", "for": "For Recipient",
//                   "legend": "...", "note": "(keep for your records)" } ],
//                                              one face per copy, drawn with its top at "top"
//     "face": [ item, ... ],                   the artwork, see below
//     "fields": [ ["Box1", x, y, w, h, "r", size?], ... ]
//                                              parameter name, rectangle, alignment l|c|r,
//                                              optional font size; values are drawn in every
//                                              copy at the same face position
//     "screen": { "controls": { "F1099NEC1": "Box1", "Name": [x, y, w, h] },
//                 "labels":   { "PayerName": "PayerName1" } }
//                                              rectangles of the form screen's edit controls
//                                              and read-only labels: a field name (same
//                                              rectangle as that parameter field) or a rectangle
//   } ]
// }
//
// Face items ("t" selects the kind; a missing "t" means a box):
//   box    {"id", "n", "c", "r": [x,y,w,h], "dollar", "shade", "frame", "cs", "ns", "indent",
//           "cw"}  a framed box; the renderer puts the bold number "n" and the caption "c" in
//           its top left corner and wraps the caption (size "cs" points, default 6) within the
//           box or within "cw" inches; "indent" leaves room on the left (for a square);
//           "dollar" prints a "$" where the amount goes (true: under the caption; a number:
//           that far below the box top, for boxes of two value lines); "shade" fills it grey;
//           "frame": false draws only the caption (signature lines). "id" defaults to "n".
//   check  {"id", "r", "label", "left", "size", "bold"}  a check-box square, with an optional
//           label to its right (or left with "left": true).
//   text   {"r", "c", "size", "bold", "italic", "align": "left|center|right",
//           "valign": "top|center|bottom", "cs"}  free text wrapped inside "r".
//   rule   {"from": [x,y], "to": [x,y], "w": points, "dash": true}
//   title  {"r"}  the block with "OMB No. ...", the tax year and "Form ...".
//   copy   {"r"}  the copy name, its "for" line and its legend, taken from the copy drawn.
//   footer {"r"}  "Form ..." with the copy's note, the url and the Treasury line.
//   grid   {"r", "cells": [["1098", "81"], ...], "check": [dx, dy, size]}  a row of equal
//           cells, each with its label and code; each gets a check square (id = the label) at
//           dx, dy from the cell's top left corner.
// ---------------------------------------------------------------------------------------------

// Static libraries need their resources pulled in by name; this must run outside a namespace.
static void InitPrintingResources() {
    Q_INIT_RESOURCE(printing);
}

namespace pn {

namespace {

[[noreturn]] void Fail(const QString& source, const QString& what) {
    throw EPrintException(
        QStringLiteral("The report project %1 cannot be used: %2").arg(source, what));
}

QRectF ReadRect(const QJsonValue& v, const QString& source, const QString& where) {
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != 4)
        Fail(source, QStringLiteral("%1 needs a rectangle [x, y, width, height]").arg(where));
    for (const auto& n : a)
        if (!n.isDouble())
            Fail(source,
                 QStringLiteral("%1 has a rectangle that is not made of numbers").arg(where));
    const QRectF r(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
    if (r.width() <= 0 || r.height() <= 0)
        Fail(source, QStringLiteral("%1 has an empty rectangle").arg(where));
    return r;
}

QPointF ReadPoint(const QJsonValue& v, const QString& source, const QString& where) {
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != 2 || !a[0].isDouble() || !a[1].isDouble())
        Fail(source, QStringLiteral("%1 needs a point [x, y]").arg(where));
    return {a[0].toDouble(), a[1].toDouble()};
}

int ReadAlign(const QString& h, const QString& v) {
    int flags = Qt::AlignLeft;
    if (h == QLatin1String("center") || h == QLatin1String("c"))
        flags = Qt::AlignHCenter;
    else if (h == QLatin1String("right") || h == QLatin1String("r"))
        flags = Qt::AlignRight;
    if (v == QLatin1String("center"))
        flags |= Qt::AlignVCenter;
    else if (v == QLatin1String("bottom"))
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    return flags;
}

void ReadItem(const QJsonObject& o, TReportDef& report, const QString& source) {
    const QString kind = o.value(QLatin1String("t")).toString(QStringLiteral("box"));
    const QString where = QStringLiteral("an item of %1").arg(report.Name);
    TFaceItem item;
    item.Id = o.value(QLatin1String("id")).toString();
    item.Number = o.value(QLatin1String("n")).toString();
    item.Caption = o.value(QLatin1String("c")).toString();
    item.Size = o.value(QLatin1String("cs")).toDouble(6.0);
    item.NumberSize = o.value(QLatin1String("ns")).toDouble(6.5);
    item.Bold = o.value(QLatin1String("bold")).toBool();
    item.Italic = o.value(QLatin1String("italic")).toBool();
    if (kind == QLatin1String("box")) {
        item.FKind = TFaceItem::Box;
        item.Rect = ReadRect(o.value(QLatin1String("r")), source, where);
        if (item.Id.isEmpty())
            item.Id = item.Number;
        const QJsonValue dollar = o.value(QLatin1String("dollar"));
        item.Dollar = dollar.toBool() || dollar.isDouble();
        item.DollarBaseline = dollar.isDouble() ? dollar.toDouble() : 0.0;
        item.Shaded = o.value(QLatin1String("shade")).toBool();
        item.Framed = o.value(QLatin1String("frame")).toBool(true);
        item.Indent = o.value(QLatin1String("indent")).toDouble();
        item.CaptionWidth = o.value(QLatin1String("cw")).toDouble();
    } else if (kind == QLatin1String("check")) {
        item.FKind = TFaceItem::Check;
        item.Rect = ReadRect(o.value(QLatin1String("r")), source, where);
        item.Caption = o.value(QLatin1String("label")).toString();
        item.LabelLeft = o.value(QLatin1String("left")).toBool();
        item.Size = o.value(QLatin1String("size")).toDouble(6.0);
    } else if (kind == QLatin1String("text")) {
        item.FKind = TFaceItem::Text;
        item.Rect = ReadRect(o.value(QLatin1String("r")), source, where);
        item.Size = o.value(QLatin1String("size")).toDouble(6.0);
        item.Align = ReadAlign(o.value(QLatin1String("align")).toString(),
                               o.value(QLatin1String("valign")).toString());
    } else if (kind == QLatin1String("rule")) {
        item.FKind = TFaceItem::Rule;
        item.From = ReadPoint(o.value(QLatin1String("from")), source, where);
        item.To = ReadPoint(o.value(QLatin1String("to")), source, where);
        item.LineWidth = o.value(QLatin1String("w")).toDouble(0.5);
        item.Dashed = o.value(QLatin1String("dash")).toBool();
        item.Rect = QRectF(item.From, item.To).normalized();
    } else if (kind == QLatin1String("title") || kind == QLatin1String("copy") ||
               kind == QLatin1String("footer")) {
        item.FKind = kind == QLatin1String("title")  ? TFaceItem::Title
                     : kind == QLatin1String("copy") ? TFaceItem::Copy
                                                     : TFaceItem::Footer;
        item.Rect = ReadRect(o.value(QLatin1String("r")), source, where);
    } else if (kind == QLatin1String("grid")) {
        const QRectF r = ReadRect(o.value(QLatin1String("r")), source, where);
        const QJsonArray cells = o.value(QLatin1String("cells")).toArray();
        const QJsonArray check = o.value(QLatin1String("check")).toArray();
        if (cells.isEmpty() || check.size() != 3)
            Fail(source, QStringLiteral("a grid of %1 needs cells and a check").arg(report.Name));
        const double w = r.width() / cells.size();
        for (int i = 0; i < cells.size(); ++i) {
            const QJsonArray cell = cells[i].toArray();
            const QString label = cell.at(0).toString();
            const QRectF cr(r.left() + i * w, r.top(), w, r.height());
            TFaceItem frame;
            frame.FKind = TFaceItem::Box;
            frame.Id = QStringLiteral("cell ") + label;
            frame.Rect = cr;
            report.Items.append(frame);
            TFaceItem text;
            text.FKind = TFaceItem::Text;
            text.Rect = QRectF(cr.left(), cr.top() + 0.02, w, 0.2);
            text.Caption = label + QLatin1Char('\n') + cell.at(1).toString();
            text.Size = 5.5;
            text.Bold = true;
            text.Align = Qt::AlignHCenter | Qt::AlignTop;
            report.Items.append(text);
            TFaceItem square;
            square.FKind = TFaceItem::Check;
            square.Id = label;
            const double s = check[2].toDouble();
            square.Rect =
                QRectF(cr.left() + check[0].toDouble(), cr.top() + check[1].toDouble(), s, s);
            report.Items.append(square);
        }
        return;
    } else {
        Fail(source,
             QStringLiteral("%1 has an item of unknown kind \"%2\"").arg(report.Name, kind));
    }
    report.Items.append(item);
}

TReportDef ReadReport(const QJsonObject& o, const QString& source) {
    TReportDef report;
    report.Name = o.value(QLatin1String("name")).toString();
    if (!TReportProjectFile::KnownReportNames().contains(report.Name))
        Fail(source, QStringLiteral("unknown report \"%1\"").arg(report.Name));
    const QJsonArray page = o.value(QLatin1String("page")).toArray();
    if (page.size() != 2 || page[0].toDouble() <= 0 || page[1].toDouble() <= 0)
        Fail(source,
             QStringLiteral("report %1 needs a page size [width, height]").arg(report.Name));
    report.PageSize = QSizeF(page[0].toDouble(), page[1].toDouble());
    report.FormNumber = o.value(QLatin1String("form")).toString();
    report.Title = o.value(QLatin1String("title")).toString();
    report.TaxYear = o.value(QLatin1String("year")).toString();
    report.Omb = o.value(QLatin1String("omb")).toString();
    report.Url = o.value(QLatin1String("url")).toString();
    const QJsonArray font = o.value(QLatin1String("fieldFont")).toArray();
    if (font.size() == 2) {
        report.FieldFontFamily = font[0].toString();
        report.FieldFontSize = font[1].toDouble(10.0);
    }

    const QJsonArray copies = o.value(QLatin1String("copies")).toArray();
    if (copies.isEmpty())
        Fail(source, QStringLiteral("report %1 has no copies").arg(report.Name));
    for (const auto& c : copies) {
        const QJsonObject co = c.toObject();
        TFaceCopy copy;
        copy.Top = co.value(QLatin1String("top")).toDouble();
        copy.Name = co.value(QLatin1String("name")).toString();
        copy.For = co.value(QLatin1String("for")).toString();
        copy.Legend = co.value(QLatin1String("legend")).toString();
        copy.Note = co.value(QLatin1String("note")).toString();
        report.Copies.append(copy);
    }

    const QJsonValue face = o.value(QLatin1String("face"));
    if (!face.isArray() || face.toArray().isEmpty())
        Fail(source, QStringLiteral("report %1 has no face").arg(report.Name));
    for (const auto& item : face.toArray())
        ReadItem(item.toObject(), report, source);

    QSet<QString> names;
    for (const auto& f : o.value(QLatin1String("fields")).toArray()) {
        const QJsonArray a = f.toArray();
        if (a.size() < 5 || !a[0].isString())
            Fail(source, QStringLiteral("report %1 has a field without name and rectangle")
                             .arg(report.Name));
        TParamField field;
        field.Name = a[0].toString();
        field.Rect = ReadRect(QJsonArray{a[1], a[2], a[3], a[4]}, source,
                              QStringLiteral("field %1 of %2").arg(field.Name, report.Name));
        field.Align = ReadAlign(a.size() > 5 ? a[5].toString() : QString(), QString()) &
                      Qt::AlignHorizontal_Mask;
        field.FontFamily = report.FieldFontFamily;
        field.FontSize = a.size() > 6 ? a[6].toDouble(report.FieldFontSize) : report.FieldFontSize;
        if (names.contains(field.Name))
            Fail(source,
                 QStringLiteral("report %1 has the field %2 twice").arg(report.Name, field.Name));
        names.insert(field.Name);
        report.Fields.append(field);
    }

    const QJsonObject screen = o.value(QLatin1String("screen")).toObject();
    auto readScreen = [&](const char* key, QMap<QString, QRectF>& into) {
        const QJsonObject m = screen.value(QLatin1String(key)).toObject();
        for (auto it = m.begin(); it != m.end(); ++it) {
            if (it.value().isString()) {
                const TParamField* f = report.Field(it.value().toString());
                if (!f)
                    Fail(source, QStringLiteral("screen entry %1 of %2 names no field \"%3\"")
                                     .arg(it.key(), report.Name, it.value().toString()));
                into.insert(it.key(), f->Rect);
            } else {
                into.insert(
                    it.key(),
                    ReadRect(it.value(), source,
                             QStringLiteral("screen entry %1 of %2").arg(it.key(), report.Name)));
            }
        }
    };
    readScreen("controls", report.ScreenControls);
    readScreen("labels", report.ScreenLabels);
    return report;
}

} // namespace

const TParamField* TReportDef::Field(const QString& name) const {
    for (const auto& f : Fields)
        if (f.Name == name)
            return &f;
    return nullptr;
}

const TFaceItem* TReportDef::Item(const QString& id) const {
    for (const auto& i : Items)
        if (!i.Id.isEmpty() && i.Id == id)
            return &i;
    return nullptr;
}

QRectF TReportDef::FaceBounds() const {
    QRectF bounds;
    for (const auto& i : Items)
        bounds = bounds.united(i.FKind == TFaceItem::Rule ? i.Rect.adjusted(0, 0, 0.001, 0.001)
                                                          : i.Rect);
    return bounds;
}

const QStringList& TReportProjectFile::KnownReportNames() {
    static const QStringList names{
        QStringLiteral("Form1096"),     QStringLiteral("Form1098"),
        QStringLiteral("Form1099DIV"),  QStringLiteral("Form1099INT"),
        QStringLiteral("Form1099MISC"), QStringLiteral("Form1099NEC"),
        QStringLiteral("Form1099R"),    QStringLiteral("Form1099S"),
    };
    return names;
}

TReportProjectFile TReportProjectFile::FromJson(const QByteArray& json, const QString& sourceName) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        Fail(sourceName, QStringLiteral("it is not valid JSON (%1 at character %2)")
                             .arg(error.errorString())
                             .arg(error.offset));
    if (!doc.isObject())
        Fail(sourceName, QStringLiteral("it does not hold a JSON object"));
    const QJsonObject root = doc.object();
    if (root.value(QLatin1String("format")).toString() != QLatin1String("PN1099 report project"))
        Fail(sourceName, QStringLiteral("it is not a report project of this program"));
    TReportProjectFile project;
    project.FSource = sourceName;
    project.FVersion = root.value(QLatin1String("version")).toInt();
    if (project.FVersion != 1)
        Fail(sourceName, QStringLiteral("its version %1 is not supported (this program reads "
                                        "version 1)")
                             .arg(root.value(QLatin1String("version")).toVariant().toString()));
    for (const auto& r : root.value(QLatin1String("reports")).toArray()) {
        TReportDef report = ReadReport(r.toObject(), sourceName);
        if (project.HasReport(report.Name))
            Fail(sourceName, QStringLiteral("the report %1 is there twice").arg(report.Name));
        project.FReports.append(report);
    }
    for (const auto& name : KnownReportNames())
        if (!project.HasReport(name))
            Fail(sourceName, QStringLiteral("the report %1 is missing").arg(name));
    return project;
}

TReportProjectFile TReportProjectFile::FromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QDir::toNativeSeparators(path),
             QStringLiteral("it cannot be read (%1)").arg(file.errorString()));
    return FromJson(file.readAll(), QDir::toNativeSeparators(path));
}

TReportProjectFile TReportProjectFile::BuiltIn() {
    InitPrintingResources();
    return FromFile(BuiltInPath());
}

QStringList TReportProjectFile::DefaultSearchFolders() {
    return ReadOnlyFileFolders();
}

QString TReportProjectFile::FindFile(const QStringList& folders) {
    for (const auto& folder : folders) {
        const QFileInfo info(QDir(folder), FileName());
        if (info.isFile())
            return info.absoluteFilePath();
    }
    return {};
}

TReportProjectFile TReportProjectFile::Locate(const QStringList& folders, QString* error) {
    if (error)
        error->clear();
    const QString path = FindFile(folders);
    if (!path.isEmpty()) {
        try {
            return FromFile(path);
        } catch (const EPrintException& e) {
            if (error)
                *error = e.Message() +
                         QStringLiteral(" The built-in copy of the report project is used.");
        }
    }
    return BuiltIn();
}

const TReportProjectFile& TReportProjectFile::Program() {
    static const TReportProjectFile project = [] {
        QString error;
        TReportProjectFile located = Locate(DefaultSearchFolders(), &error);
        if (!error.isEmpty())
            ShowMessageBox(error, kAppTitle, TMsgButtons::Ok, TMsgIcon::Warning);
        return located;
    }();
    return project;
}

bool TReportProjectFile::HasReport(const QString& name) const {
    for (const auto& r : FReports)
        if (r.Name == name)
            return true;
    return false;
}

const TReportDef& TReportProjectFile::Report(const QString& name) const {
    for (const auto& r : FReports)
        if (r.Name == name)
            return r;
    throw EPrintException(
        QStringLiteral("The report project %1 has no report named \"%2\"").arg(FSource, name));
}

} // namespace pn
