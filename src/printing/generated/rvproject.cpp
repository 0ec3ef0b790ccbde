/*
 * Loads a report project, keeps the selected report's parameter values, and draws a page: the
 * report's face for every copy goes in as shared artwork, then each non-empty field value is
 * printed in every copy. Field values live in FFieldValues by field index, found by name through
 * FFieldIndex or by literal pointer through FLiteralIndex; names without a field go to
 * FOtherParams. SelectReport rebuilds these tables and carries values over by name, so a value set
 * before a selection lands in the field of that name. Close drops everything, including the
 * selected report.
 */
#include "printing/generated/rvproject.h"

#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/interaction.h"
#include "printing/facerenderer.h"
#include "report/reportprinter.h"

#include <QPainter>
#include <algorithm>

namespace pn {

namespace {

constexpr double kPointsPerInch = 72.0;
// From the middle of a field to the baseline of a text set in it, per point of font size: half
// the height of the capitals, so a line of capitals and digits sits in the field's middle.
constexpr double kBaselineBelowMiddle = 0.3;
// Floor for a shrunk size, so a very long value stays at 4 points even if it then overruns its
// field.
constexpr double kSmallestPoints = 4.0;

// A value placed in its field: where its baseline starts, in face coordinates, and its size.
struct TPlacedValue {
    const TParamField* Field;
    const QString* Value;
    // Points is the font size after any shrinking; X and Baseline are in face inches.
    double X, Baseline, Points;
};

TPlacedValue Place(TReportPrinter& page, const TParamField& field, const QString& value) {
    double points = field.FontSize;
    page.SetFont(field.FontFamily, points);
    const double room = field.Rect.width();
    double width = page.TextWidth(value);
    // width > 0 keeps the division defined. A 10-point value 2.5 inches wide in a 2-inch field
    // becomes 10 * 2 / 2.5 * 0.98 = 7.84 points, a little under the exact fit.
    if (width > room && width > 0) {
        points = std::max(points * room / width * 0.98, kSmallestPoints);
        page.SetFont(field.FontFamily, points);
        width = page.TextWidth(value);
    }
    const double x = field.Align & Qt::AlignRight     ? field.Rect.right() - width
                     : field.Align & Qt::AlignHCenter ? field.Rect.center().x() - width / 2.0
                                                      : field.Rect.left();
    // For 10 points the baseline lies 10 / 72 * 0.3 = 0.0417 inches below the field's middle.
    return {&field, &value, x,
            field.Rect.center().y() + points / kPointsPerInch * kBaselineBelowMiddle, points};
}

} // namespace

TRvProject::TRvProject() = default;
TRvProject::~TRvProject() = default;

void TRvProject::Open() {
    // FReport points into the project that is about to be replaced, so the old state is cleared
    // first.
    Close();
    if (!FProjectFile.isEmpty()) {
        FProject = std::make_unique<TReportProjectFile>(TReportProjectFile::FromFile(FProjectFile));
        return;
    }
    QString warning;
    FProject = std::make_unique<TReportProjectFile>(
        TReportProjectFile::Locate(TReportProjectFile::DefaultSearchFolders(), &warning));
    if (!warning.isEmpty())
        ShowMessageBox(warning, kAppTitle, TMsgButtons::Ok, TMsgIcon::Warning);
}

void TRvProject::Close() {
    FReport = nullptr;
    FFieldIndex.clear();
    FLiteralIndex.clear();
    FFieldValues.clear();
    FOtherParams.clear();
    FProject.reset();
}

const TReportProjectFile& TRvProject::Project() const {
    if (!FProject)
        throw EPrintException(QStringLiteral("The report project is not open"));
    return *FProject;
}

void TRvProject::SelectReport(const QString& name) {
    const TReportDef& report = Project().Report(name);
    // Values set before the selection stay with their names.
    QHash<QString, QString> values = FOtherParams;
    for (auto it = FFieldIndex.cbegin(); it != FFieldIndex.cend(); ++it)
        values.insert(it.key(), FFieldValues[std::size_t(it.value())]);
    FReport = &report;
    FFieldIndex.clear();
    // FLiteralIndex goes too, as its cached indexes belong to the old report's field order.
    FLiteralIndex.clear();
    FOtherParams.clear();
    // Every field of the new report starts empty, then the gathered values are replayed through
    // SetParam, which puts each one into a field of that name or back into FOtherParams.
    FFieldValues.assign(std::size_t(report.Fields.size()), QString());
    for (int i = 0; i < report.Fields.size(); ++i)
        FFieldIndex.insert(report.Fields[i].Name, i);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        SetParam(it.key(), it.value());
}

const TReportDef& TRvProject::Report() const {
    if (!FReport)
        throw EPrintException(QStringLiteral("No report of the report project is selected"));
    return *FReport;
}

void TRvProject::SetParam(const QString& name, const QString& value) {
    const auto it = FFieldIndex.constFind(name);
    // A field keeps an empty value in its slot; a name without a field is removed when emptied, so
    // FOtherParams holds only non-empty values.
    if (it != FFieldIndex.cend())
        FFieldValues[std::size_t(*it)] = value;
    else if (value.isEmpty())
        FOtherParams.remove(name);
    else
        FOtherParams.insert(name, value);
}

void TRvProject::SetParam(const char* name, const QString& value) {
    // Keyed by the pointer, not the text: two literals with equal text get separate entries, and
    // each resolves once to the same index.
    auto it = FLiteralIndex.constFind(name);
    if (it == FLiteralIndex.cend())
        it = FLiteralIndex.insert(name, int(FFieldIndex.value(QLatin1String(name), -1)));
    if (*it >= 0)
        FFieldValues[std::size_t(*it)] = value;
    else
        SetParam(QLatin1String(name), value);
}

QString TRvProject::Param(const QString& name) const {
    const auto it = FFieldIndex.constFind(name);
    return it != FFieldIndex.cend() ? FFieldValues[std::size_t(*it)] : FOtherParams.value(name);
}

void TRvProject::ClearParams() {
    // Slots are emptied but kept, so the report stays selected and the indexes stay valid.
    std::fill(FFieldValues.begin(), FFieldValues.end(), QString());
    FOtherParams.clear();
}

void TRvProject::Execute(TReportPrinter& page) const {
    const TReportDef& report = Report();
    // The face painter draws the face once for each copy, shifted down by the copy's Top.
    page.DrawArtwork(report.Name, [&report](QPainter& painter, const TInchFrame& frame) {
        for (const TFaceCopy& copy : report.Copies)
            TFaceRenderer::PaintFace(painter, report, copy, frame.Shifted(0, copy.Top));
    });
    // Measured once, drawn copy after copy: the copies' drawing repeats itself, which keeps the
    // compressed page small.
    std::vector<TPlacedValue> placed;
    placed.reserve(FFieldValues.size());
    // Empty values are neither measured nor drawn.
    for (std::size_t i = 0; i < FFieldValues.size(); ++i)
        if (!FFieldValues[i].isEmpty())
            placed.push_back(Place(page, report.Fields[qsizetype(i)], FFieldValues[i]));
    for (const TFaceCopy& copy : report.Copies)
        for (const TPlacedValue& value : placed) {
            // The font is changed only when it differs from the one in use, so consecutive values
            // in the same font set it once.
            if (page.Font().Size != value.Points || page.Font().Family != value.Field->FontFamily)
                page.SetFont(value.Field->FontFamily, value.Points);
            page.PrintXY(value.X, copy.Top + value.Baseline, *value.Value);
        }
}

} // namespace pn
