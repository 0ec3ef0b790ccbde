/*
 * Computes the totals for the current form type by walking every payee record. BoxesOf maps each
 * form type to its withholding box and amount boxes; FormTotals steps through RSPayee, whose read
 * handler fills CurPayee, adds up the boxes and counts payees whose amount is positive. RootRec
 * and PopRec bracket the walk, and PopRec runs on the exception path as well before the error is
 * rethrown.
 */
#include "common/numbers.h"
#include "storage/datamodule.h"

#include <cmath>
#include <vector>

namespace {

struct TFormBoxes {
    const TFieldDef* Withheld; // nullptr: the form has no withholding box
    std::vector<const TFieldDef*> Amounts;
};

const TFormBoxes& BoxesOf(TFormType type) {
    using namespace PayeeField;
    // A row is chosen by the integer value of the form type, so the rows must stay in TFormType's
    // order; kFormTypeCount sets the array's size.
    static const TFormBoxes boxes[kFormTypeCount] = {
        {nullptr, {&F1098_1, &F1098_6}},
        {&F1099DIV4, {&F1099DIV1a, &F1099DIV2a, &F1099DIV3, &F1099DIV9, &F1099DIV10, &F1099DIV11}},
        {&F1099INT4, {&F1099INT1, &F1099INT3, &F1099INT8, &F1099INT10, &F1099INT11, &F1099INT13}},
        {&F1099MISC4,
         {&F1099MISC1, &F1099MISC2, &F1099MISC3, &F1099MISC5, &F1099MISC6, &F1099MISC8, &F1099MISC9,
          &F1099MISC10, &F1099MISC11, &F1099MISC13}},
        {&F1099NEC4, {&F1099NEC1}},
        {&F1099R4, {&F1099R1}},
        {nullptr, {&F1099S2}},
    };
    return boxes[int(type)];
}

// An amount that is not a finite number (a damaged record) counts as no amount.
double Amount(const TRecord& record, const TFieldDef& field) {
    const double value = record.money(field);
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

int TFrmDataModule::FormTotals() {
    FormCount = 0;
    WithheldTotal = 0.0;
    AmountTotal = 0.0;
    // With no payee file open, all three results stay at zero.
    if (!RSPayee.Active())
        return FormCount;
    const TFormBoxes& boxes = BoxesOf(CurrentFormType);
    RSPayee.RootRec();
    try {
        const int count = RSPayee.LastRecord();
        for (int i = 0; i < count; ++i) {
            // Each NextRec read loads the record into CurPayee through the data module's
            // after-read handler, which is why the sums read CurPayee.
            RSPayee.NextRec();
            if (boxes.Withheld)
                WithheldTotal += Amount(CurPayee, *boxes.Withheld);
            double amount = 0.0;
            for (const TFieldDef* field : boxes.Amounts)
                amount += Amount(CurPayee, *field);
            // The payee's amount is rounded before both the total and the positive test, so they
            // see the same value.
            amount = pn::RoundToDecimals(4, amount); // a money value: four decimals
            AmountTotal += amount;
            // A payee with withholding but zero amounts adds to WithheldTotal without being
            // counted as a form.
            if (pn::IsPositiveAmount(amount))
                ++FormCount;
        }
    } catch (...) {
        RSPayee.PopRec();
        throw;
    }
    RSPayee.PopRec();
    return FormCount;
}
