#pragma once

#include "printing/reportprojectfile.h"
#include "report/reportprinter.h"
#include "report/rvsystem.h"

#include <QColor>
#include <QDialog>
#include <QRectF>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class TFrmDataModule;

namespace pn {

class TEditBase;
class TEnterAsTab;
class TPrintRun;
enum class TOffsetForm;

// The picture of a form face, painted from the report's artwork as vectors at the canvas's scale,
// so it stays sharp on any screen. `Visible` (inches, face coordinates) is the part of the face
// the canvas shows; `PixelsPerInch` its scale. Children are placed over the face with Map.
class TFaceCanvas : public QWidget {
    Q_OBJECT
public:
    TFaceCanvas(const TReportDef& report, const QRectF& visible, double pixelsPerInch,
                QWidget* parent = nullptr);

    double PixelsPerInch() const { return FPixelsPerInch; }
    const QRectF& Visible() const { return FVisible; }
    // A face rectangle in inches as canvas pixels.
    QRect Map(const QRectF& inches) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TReportDef& FReport;
    TFaceCopy FCopy;
    QRectF FVisible;
    double FPixelsPerInch;
};

// What the form screens and the 1096 screen share: a modal dialog (fixed size, no title-bar
// buttons, centred) whose scroll box holds the face of its report with read-only labels and edit
// controls laid over the face's screen rectangles; Print, Close and Help buttons below; Enter
// acting as Tab and Escape closing; the aqua highlight of the focused field; the screen's report
// system and page printer for its Print button.
//
// The scale is chosen for the screen the dialog opens on: the whole face fits when that keeps it
// readable, otherwise the face keeps a readable scale and the scroll box scrolls.
class TFrmFaceScreen : public QDialog {
    Q_OBJECT
public:
    ~TFrmFaceScreen() override;

    QScrollArea* ScrollBox = nullptr;
    TFaceCanvas* Face = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnClose = nullptr;
    QPushButton* BtnHelp = nullptr;
    TEnterAsTab* EnterAsTab = nullptr;
    TRvSystem ReportSystem;
    TReportPrinter ReportPrinter;
    // The colour of the field that has the focus, given back when it loses it.
    QColor OldColor;

    const TReportDef& Report() const { return FReport; }
    // A label of the screen by its name.
    QLabel* Label(const QString& name) const;

    // The focus highlight: the field entering takes the aqua colour; the one leaving gets back
    // the colour it had.
    virtual void FieldEnter(TEditBase* field);
    virtual void FieldExit(TEditBase* field);
    void BtnCloseClick();

    static QColor HighlightColor() { return {0, 255, 255}; }
    // The background of the edit controls, a tint that shows where entries go on the face.
    static QColor BoxColor() { return {236, 243, 255}; }

protected:
    // `reportName`: the report whose face is the background; `faceBottom` (inches) cuts the face
    // below that line (0: the whole face). The printer objects take `printTitle` ("Form 1096").
    TFrmFaceScreen(TFrmDataModule& dm, const QString& reportName, const QString& caption,
                   const QString& printTitle, double faceBottom, QWidget* parent);

    // A read-only label named `name` over the report's label rectangle of that name, showing its
    // text literally. A name without a rectangle gives a hidden label.
    QLabel* AddLabel(const QString& name, Qt::Alignment alignment = Qt::AlignLeft);
    // Lays an edit control over the report's control rectangle of its object name, borderless,
    // with a font that fits the box, and wires it to the highlight.
    void PlaceControl(TEditBase* control);
    // The pair of alignment offsets of `form`, reloaded from the settings store when it holds
    // offsets; otherwise the program's values stay.
    static void ReadOffsets(TOffsetForm form);
    // The copy-type question and the print dialog of a run from this screen.
    void PrepareRun(TPrintRun& run);
    // Walks the tab order: the controls in `order`, then Print, Close and Help.
    void SetTabOrder(const QList<QWidget*>& order);

    void showEvent(QShowEvent* event) override;
    // Runs once, when the screen is first shown (sized and centred).
    virtual void FirstShow() {}

    TFrmDataModule& FDm;
    QHBoxLayout* FButtonRow = nullptr;

private:
    void FitToScreen();
    void EnsureVisible(QWidget* focus);

    const TReportDef& FReport;
    bool FShown = false;
    QMetaObject::Connection FFocusConnection;
};

// The pixels per inch a face of `inches` gets on a screen area of `available` pixels.
double FaceScale(const QSizeF& inches, const QSize& available);

} // namespace pn
