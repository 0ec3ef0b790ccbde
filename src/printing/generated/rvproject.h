#pragma once

#include "printing/reportprojectfile.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace pn {

class TReportPrinter;

// The report project of the program-generated forms: TaxForms.RAV opened for a run, one report
// selected, named parameters set, and each Execute drawing one page of that report on the report
// system's page object.
//
//   project.Open(); project.SelectReport("Form1099NEC");
//   project.SetParam("PayerName2", "ACME INC"); ...           once per run
//   for each payee: project.SetParam(...) ...; project.Execute(page);
//   project.Close();
//
// A page is the report's face for every copy (recorded once per run as artwork) and, in every
// copy, each parameter field with a value, in the field's font, vertically centred in the field's
// rectangle and aligned as the field says. A value wider than its field is set smaller so it fits.
// A parameter keeps its value until it is set again (an empty value clears it) or ClearParams;
// parameters without a field of that name are kept but not drawn.
class TRvProject {
public:
    TRvProject();
    ~TRvProject();

    // The project file to open: empty (the default) looks for TaxForms.RAV in the program's
    // folders and falls back to the built-in copy, see TReportProjectFile::Locate.
    void SetProjectFile(const QString& path) { FProjectFile = path; }
    const QString& ProjectFile() const { return FProjectFile; }

    // Loads the project. A TaxForms.RAV that is found but cannot be used is reported through
    // ShowMessageBox (warning) and the built-in copy is used; an explicit project file that
    // cannot be used raises EPrintException.
    void Open();
    void Close();
    bool Active() const { return FProject != nullptr; }
    const TReportProjectFile& Project() const;

    // Raises EPrintException when the project is not open or has no such report.
    void SelectReport(const QString& name);
    const TReportDef& Report() const;

    void SetParam(const QString& name, const QString& value);
    // The same for a name of static storage (a table's literal): its place is looked up once per
    // report and then found by the pointer, as the tables set the same names on every page.
    void SetParam(const char* name, const QString& value);
    QString Param(const QString& name) const;
    void ClearParams();

    // One page of the selected report on `page` (the page that is current; the caller begins the
    // next one).
    void Execute(TReportPrinter& page) const;

private:
    QString FProjectFile;
    std::unique_ptr<TReportProjectFile> FProject;
    const TReportDef* FReport = nullptr;
    QHash<QString, int> FFieldIndex;       // field name -> index in the report's fields
    std::vector<QString> FFieldValues;     // by field index
    QHash<QString, QString> FOtherParams;  // parameters without a field
    QHash<const char*, int> FLiteralIndex; // static names -> field index, -1 without a field
};

} // namespace pn
