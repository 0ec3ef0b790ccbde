#pragma once

#include "common/recentfiles.h"
#include "storage/password.h"
#include "storage/records.h"
#include "storage/recordset.h"

#include <QList>
#include <QString>
#include <functional>

// One entry of the payee index: the payee's sort name and its position in the payee file
// counted from 0.
struct RecIndexData {
    QString Name;
    int Index = 0;
};
using RecIndexDatas = QList<RecIndexData>;

// The payee record set: a failed or vetoed open is reported to its owner.
class TPayeeRecordSet : public TRecordSet {
public:
    std::function<void()> OnOpenFailed;
    void OpenRecSet() override;
};

// The storage objects of the running program and the state of the open payer file (the pair
// NAME.PR21 + NAME.PE21). Opening, closing and saving always go through RSPayee: set
// PayeeFileName, RSPayee.SetFileName(PayeeFileName), RSPayee.OpenRecSet(); the handlers open the
// payer file first, ask for the password, and load both current records. RSPayee.CloseRecSet()
// posts both records and closes both files. Every read of a record set lands in the matching
// current record and every post writes it, so screens edit CurPayer / CurPayee and post.
//
// One instance lives as long as the application and is handed to whoever needs it.
class TFrmDataModule {
public:
    TFrmDataModule();
    ~TFrmDataModule();
    TFrmDataModule(const TFrmDataModule&) = delete;
    TFrmDataModule& operator=(const TFrmDataModule&) = delete;

    TRecordSet RSPayer;
    TPayeeRecordSet RSPayee;
    TPasswordDialog PasswordDialog;

    TRecord CurPayer{PayerLayout()}; // the current payer record
    TRecord CurPayee{PayeeLayout()}; // the current payee record
    QString PayeeFileName;
    QString PayerFileName;
    bool PayerFileOpen = false;
    bool SkipPasswordPrompt = false;
    bool PayeeIndexStale = true;

    // The recent-files list; OnRecentFilesChanged is the main window's menu rebuild.
    pn::TRecentFiles RecentFiles;
    std::function<void()> OnRecentFilesChanged;

    // While a pair is open its payee file is locked. A pair that another program has open is
    // opened in browse-only mode (RSPayee.BrowseOnly(), with a notice): neither record is written.
    //
    // Opens the pair for reading only: nothing is created, locked, posted or written, so both
    // files stay byte-identical, and a lock held by another program does not stand in the way.
    // Set before opening.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return FReadOnly; }

    // The call sequences other code uses.
    bool OpenPayerFile(const QString& payeeFileName);
    void ClosePayerFile();

    // Payee index: the payees sorted by sort name ignoring case, equal names in record order.
    RecIndexDatas PayeeIndex;
    int PayeeIndexCount = 0;
    int PayeeRecordCount = 0;
    // Refreshes the counts and, when PayeeIndexStale is set, rebuilds the index.
    void BuildPayeeIndex();

    // Form totals for CurrentFormType; FormTotals() returns FormCount and keeps the three
    // results until the next run. Moves and restores the payee position and current record.
    TFormType CurrentFormType = ft1099NEC;
    // The copy-type dialog's "mask SSN" choice, kept for the rest of the program run.
    bool MaskSSNOption = false;
    int FormCount = 0;
    double WithheldTotal = 0.0;
    double AmountTotal = 0.0;
    int FormTotals();

private:
    void RSPayerAfterRead(TRecordSet* sender);
    void RSPayerBeforePost(TRecordSet* sender);
    void RSPayeeAfterRead(TRecordSet* sender);
    void RSPayeeBeforePost(TRecordSet* sender);
    void RSPayeeBeforeOpen(TRecordSet* sender);
    void RSPayeeAfterOpen(TRecordSet* sender);
    void RSPayeeBeforeClose(TRecordSet* sender);
    void RSPayeeAfterClose(TRecordSet* sender);
    void RSPayeeOpenFailed();
    void PromptFilePassword();
    void RebuildRecentFilesMenu();

    bool FReadOnly = false;
    bool FPayerCreated = false;
};

// The sort name of a payee record: for an individual the last name, a tab and the first name;
// otherwise the payee name; cut to 40 characters.
QString PayeeSortName(const TRecord& payee);
