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
constexpr double kSmallestPoints = 4.0;

void DrawValue(TReportPrinter& page, const TParamField& field, double top, const QString& value) {
    double points = field.FontSize;
    page.SetFont(field.FontFamily, points);
    const double room = field.Rect.width();
    const double width = page.TextWidth(value);
    if (width > room && width > 0) {
        points = std::max(points * room / width * 0.98, kSmallestPoints);
        page.SetFont(field.FontFamily, points);
    }
    page.SetYPos(top + field.Rect.center().y() + points / kPointsPerInch * kBaselineBelowMiddle);
    if (field.Align & Qt::AlignRight)
        page.PrintRight(value, field.Rect.right());
    else if (field.Align & Qt::AlignHCenter)
        page.PrintCenter(value, field.Rect.center().x());
    else
        page.PrintLeft(value, field.Rect.left());
}

} // namespace

TRvProject::TRvProject() = default;
TRvProject::~TRvProject() = default;

void TRvProject::Open() {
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
    FOtherParams.clear();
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
    if (it != FFieldIndex.cend())
        FFieldValues[std::size_t(*it)] = value;
    else if (value.isEmpty())
        FOtherParams.remove(name);
    else
        FOtherParams.insert(name, value);
}

QString TRvProject::Param(const QString& name) const {
    const auto it = FFieldIndex.constFind(name);
    return it != FFieldIndex.cend() ? FFieldValues[std::size_t(*it)] : FOtherParams.value(name);
}

void TRvProject::ClearParams() {
    std::fill(FFieldValues.begin(), FFieldValues.end(), QString());
    FOtherParams.clear();
}

void TRvProject::Execute(TReportPrinter& page) const {
    const TReportDef& report = Report();
    page.DrawArtwork(report.Name, [&report](QPainter& painter, const TInchFrame& frame) {
        for (const TFaceCopy& copy : report.Copies)
            TFaceRenderer::PaintFace(painter, report, copy, frame.Shifted(0, copy.Top));
    });
    for (const TFaceCopy& copy : report.Copies)
        for (std::size_t i = 0; i < FFieldValues.size(); ++i)
            if (!FFieldValues[i].isEmpty())
                DrawValue(page, report.Fields[qsizetype(i)], copy.Top, FFieldValues[i]);
}

} // namespace pn
