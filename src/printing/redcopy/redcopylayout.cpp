/*
 * Prints a form's red-copy fields from a table of items. For each item PrintItems reads a value
 * from its source, which may be a payee or payer field, a derived payer line, a run total or the
 * run date. It skips the item when the item's condition fails and turns the value into text by the
 * item's rule. It then prints the text at the item's position shifted by the sheet's top and left,
 * changing fonts before and after as the item's style asks. Each value read carries text, number
 * and flag, and only the member that fits the source kind is filled.
 */
#include "printing/redcopy/redcopylayout.h"

#include "common/dates.h"
#include "common/idchecks.h"
#include "common/numbers.h"
#include "common/textutils.h"
#include "printing/formtexts.h"
#include "report/reportprinter.h"

#include <cmath>

namespace pn::redcopy {

namespace {

const QString kCourier = QStringLiteral("Courier New");
const QString kSignatureFace = QStringLiteral("Coronet");
constexpr double kFormPoints = 12.0;
constexpr double kSignaturePoints = 22.0;

// A value read for an item: text, number or flag, by the kind of its source.
struct TRead {
    QString Text;
    double Number = 0.0;
    bool Flag = false;
};

// A missing record or field gives the empty read: blank text, 0 and false.
TRead ReadField(const TRecord* record, const TFieldDef* field) {
    TRead read;
    if (!record || !field)
        return read;
    switch (field->Kind) {
    case TFieldKind::Text:
        read.Text = record->text(*field);
        break;
    case TFieldKind::Money:
        read.Number = record->money(*field);
        break;
    case TFieldKind::Flag:
        read.Flag = record->flag(*field);
        break;
    case TFieldKind::Int32:
        // Whole numbers go into Number, so the numeric rules and tests work on them as on money.
        read.Number = record->whole(*field);
        break;
    }
    return read;
}

QString PayerText(const TValues& values, const TFieldDef& field) {
    // Without a payer every payer-based text is empty, so the items that depend on it fail
    // NotBlank-style conditions.
    return values.Run.Payer ? values.Run.Payer->text(field) : QString();
}

QString StateLine(const TValues& values, const TFieldDef& name, const TFieldDef& id) {
    return StateLineText(PayerText(values, name), PayerText(values, id));
}

TRead Read(const TValue& value, const TValues& values) {
    TRead read;
    switch (value.Kind) {
    case TSource::None:
        break;
    case TSource::Payee:
        return ReadField(values.Payee, value.Field);
    case TSource::Payer:
        return ReadField(values.Run.Payer, value.Field);
    case TSource::PayerTIN: {
        const QString ein = PayerText(values, PayerField::EmpIDNum);
        // The payer's EIN is used when it is valid; otherwise the social security number is
        // printed in its place.
        read.Text = IsValidEIN(ein) ? ein : PayerText(values, PayerField::SocSecNum);
        break;
    }
    case TSource::PayerAddress:
        read.Text = PayerAddressLine(PayerText(values, PayerField::Address1),
                                     PayerText(values, PayerField::Address2));
        break;
    case TSource::StateLine1:
        read.Text = StateLine(values, PayerField::StateName1, PayerField::StateID1);
        break;
    case TSource::StateLine2:
        read.Text = StateLine(values, PayerField::StateName2, PayerField::StateID2);
        break;
    case TSource::FormCount:
        read.Number = values.Run.FormCount;
        break;
    case TSource::WithheldTotal:
        read.Number = values.Run.WithheldTotal;
        break;
    case TSource::AmountTotal:
        read.Number = values.Run.AmountTotal;
        break;
    case TSource::RunDate:
        read.Text =
            JoinDateText(values.RunDate.month(), values.RunDate.day(), values.RunDate.year());
        break;
    }
    return read;
}

bool Holds(const TCondition& when, const TRead& own, const TValues& values) {
    // A condition with no source of its own tests the value the item is about to print.
    const TRead value = when.On.Kind == TSource::None ? own : Read(when.On, values);
    switch (when.Test) {
    case TTest::Always:
        return true;
    case TTest::Positive:
        // Not rounded: a stored amount that is not a number still shows on the form.
        return std::isnan(value.Number) || value.Number > 0;
    case TTest::Flag:
        return value.Flag;
    case TTest::NotBlank:
        return !IsBlankText(value.Text);
    case TTest::Blank:
        return IsBlankText(value.Text);
    case TTest::DateText:
        return IsDateText(value.Text);
    case TTest::ValidPhone:
        return IsValidPhone(value.Text);
    case TTest::ValidEIN:
        return IsValidEIN(value.Text);
    case TTest::NotEIN:
        return !IsValidEIN(value.Text);
    case TTest::FormCode:
        // Compares the run's form type code with the item's code, so one item table can carry
        // lines for several form types.
        return int(values.Run.FormType) == when.Code;
    }
    return false;
}

QString TextOf(TRule rule, const TRead& value) {
    switch (rule) {
    case TRule::AsEntered:
        return value.Text;
    case TRule::Upper:
        return UpperAscii(value.Text);
    case TRule::Amount:
        return FormatAmount(value.Number, 2, false);
    case TRule::Whole:
        // Truncates toward zero through qint64: 12.9 prints "12" and -3.7 prints "-3".
        return QString::number(qint64(value.Number));
    case TRule::Mark:
        // Prints a fixed "X" whatever the value; the condition alone decides whether the mark
        // appears.
        return QStringLiteral("X");
    }
    return QString();
}

} // namespace

void PrintItems(TReportPrinter& printer, std::span<const TItem> items, const TValues& values,
                double top, double left) {
    // Every call starts from Courier 12, whatever font the printer had before.
    printer.SetFont(kCourier, kFormPoints);
    double line = 0.0; // the Y of the item printed last, for the payer block's next line
    for (const TItem& item : items) {
        const TRead value = Read(item.What, values);
        if (!Holds(item.When, value, values))
            continue;
        const QString text = TextOf(item.Rule, value);
        // Only printed items move line, because skipped ones continue earlier. If the item before
        // prints at Y 1.0, a next-line item prints at 1.0 + kPayerLineSpacing, and an empty line
        // leaves no gap.
        const double y = item.Y == kNextLine ? line + kPayerLineSpacing : item.Y;
        line = y;

        const TStyle& style = item.Style;
        // Computed only for the fit styles, and sized from FitOf's text when set, so an item can
        // take its size from other text than its own.
        const auto fitted = [&] {
            const QString measured =
                style.FitOf.Kind == TSource::None ? text : Read(style.FitOf, values).Text;
            return FitFontSize(measured, style.FitWidth);
        };
        switch (style.Before) {
        case TFontBefore::Keep:
            break;
        case TFontBefore::SavedFit:
            // The font is saved before fitting; a Restore after the print pops it, so the two
            // styles have to be used as a pair.
            printer.PushFont();
            [[fallthrough]];
        case TFontBefore::Fit:
            printer.SetFontSize(fitted());
            break;
        case TFontBefore::Twelve:
            printer.SetFontSize(kFormPoints);
            break;
        case TFontBefore::Signature:
            printer.SetFont(kSignatureFace, kSignaturePoints);
            break;
        }

        // Item positions are relative to the form, and top and left place that form on the sheet.
        const double x = left + item.X;
        printer.SetYPos(top + y);
        switch (style.Align) {
        case TAlign::Left:
            printer.PrintLeft(text, x);
            break;
        case TAlign::Centre:
            printer.PrintCenter(text, x);
            break;
        case TAlign::Right:
            printer.PrintRight(text, x);
            break;
        }

        switch (style.After) {
        case TFontAfter::Keep:
            break;
        case TFontAfter::Twelve:
            printer.SetFontSize(kFormPoints);
            break;
        case TFontAfter::Courier:
            printer.SetFont(kCourier, kFormPoints);
            break;
        case TFontAfter::Restore:
            printer.PopFont();
            break;
        }
    }
}

} // namespace pn::redcopy
