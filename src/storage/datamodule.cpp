#include "storage/datamodule.h"

#include "common/apptexts.h"
#include "common/fileutils.h"
#include "common/interaction.h"
#include "common/textutils.h"

#include <QFile>
#include <cstring>

using namespace pn;

TFrmDataModule::TFrmDataModule() {
    RSPayer.SetRecSize(kPayerRecSize);
    RSPayer.SetMaxRec(1000);
    RSPayer.SetShowOpenMode(false);
    RSPayer.OnAfterRead = [this](TRecordSet* s) { RSPayerAfterRead(s); };
    RSPayer.OnBeforePost = [this](TRecordSet* s) { RSPayerBeforePost(s); };
    RSPayer.OnCreateFile = [this](TRecordSet*) { FPayerCreated = true; };

    RSPayee.SetRecSize(kPayeeRecSize);
    RSPayee.SetMaxRec(kMaxPayees);
    // The open payee file is locked, so that a second program opening the same pair falls back
    // to browse-only mode (with the record set's notice) instead of overwriting this one's saves.
    RSPayee.SetFileShareMode(smShareDenyWrite);
    RSPayee.SetSizeErrText(QStringLiteral("Unable to open database file~%1 holds %2 payee "
                                          "records; this version of the program~can handle at "
                                          "most %3 payees."));
    RSPayee.OnBeforeOpen = [this](TRecordSet* s) { RSPayeeBeforeOpen(s); };
    RSPayee.OnAfterOpen = [this](TRecordSet* s) { RSPayeeAfterOpen(s); };
    RSPayee.OnBeforeClose = [this](TRecordSet* s) { RSPayeeBeforeClose(s); };
    RSPayee.OnAfterClose = [this](TRecordSet* s) { RSPayeeAfterClose(s); };
    RSPayee.OnAfterNewRec = [this](TRecordSet*) { PayeeIndexStale = true; };
    RSPayee.OnAfterDelete = [this](TRecordSet*) { PayeeIndexStale = true; };
    RSPayee.OnAfterRead = [this](TRecordSet* s) { RSPayeeAfterRead(s); };
    RSPayee.OnOpenFailed = [this] { RSPayeeOpenFailed(); };
    RSPayee.OnBeforePost = [this](TRecordSet* s) { RSPayeeBeforePost(s); };

    PasswordDialog.Prompt = QStringLiteral("Enter File Password");
}

TFrmDataModule::~TFrmDataModule() = default;

void TPayeeRecordSet::OpenRecSet() {
    const bool wasActive = Active();
    TRecordSet::OpenRecSet();
    if (!wasActive && !Active() && OnOpenFailed)
        OnOpenFailed();
}

void TFrmDataModule::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    for (TRecordSet* set : std::initializer_list<TRecordSet*>{&RSPayer, &RSPayee}) {
        set->SetFileOpenMode(readOnly ? omOpenRead : omOpenReadWrite);
        set->SetAutoCreate(!readOnly);
    }
    // A reader takes no lock: it is never kept from reading a pair another program has open.
    RSPayee.SetFileShareMode(readOnly ? smShareDenyNone : smShareDenyWrite);
}

bool TFrmDataModule::OpenPayerFile(const QString& payeeFileName) {
    PayeeFileName = payeeFileName;
    RSPayee.SetFileName(PayeeFileName);
    RSPayee.OpenRecSet();
    return PayerFileOpen;
}

void TFrmDataModule::ClosePayerFile() {
    RSPayee.CloseRecSet();
}

void TFrmDataModule::RSPayerAfterRead(TRecordSet* sender) {
    CurPayer.Assign(sender->RecordBuffer(), sender->RecSize());
}

void TFrmDataModule::RSPayerBeforePost(TRecordSet* sender) {
    // In browse-only mode the payer file stays as the program that has the pair open keeps it.
    if (FReadOnly || RSPayee.BrowseOnly()) {
        sender->Cancel();
        return;
    }
    std::memcpy(sender->RecordBuffer(), CurPayer.Data(), std::size_t(kPayerRecSize));
}

void TFrmDataModule::RSPayeeAfterRead(TRecordSet* sender) {
    CurPayee.Assign(sender->RecordBuffer(), sender->RecSize());
}

void TFrmDataModule::RSPayeeBeforePost(TRecordSet* sender) {
    if (FReadOnly) {
        sender->Cancel();
        return;
    }
    std::memcpy(sender->RecordBuffer(), CurPayee.Data(), std::size_t(kPayeeRecSize));
}

void TFrmDataModule::RSPayeeBeforeOpen(TRecordSet*) {
    PayerFileOpen = true;
    PayerFileName = PayerFileBeside(PayeeFileName);
    RSPayer.SetFileName(PayerFileName);
    FPayerCreated = false;
    RSPayer.OpenRecSet();
    if (RSPayer.Active()) {
        RSPayer.GetRec();
        if (!IsBlankText(CurPayer.text(PayerField::Password)) && !SkipPasswordPrompt)
            PromptFilePassword();
    }
    if (!RSPayer.Active()) {
        PayerFileOpen = false;
        RSPayee.Cancel();
    }
}

void TFrmDataModule::RSPayeeOpenFailed() {
    // No half-open pair remains, and a payer file made by this attempt is not left behind.
    if (RSPayer.Active()) {
        RSPayer.CloseRecSet();
        if (FPayerCreated)
            QFile::remove(PayerFileName);
    }
    PayerFileOpen = false;
}

void TFrmDataModule::RSPayeeAfterOpen(TRecordSet*) {
    RebuildRecentFilesMenu();
    PayeeIndexStale = true;
    RSPayee.GetRec();
}

void TFrmDataModule::RSPayeeBeforeClose(TRecordSet*) {
    // Both records are written while both files are still open: when either write fails, the
    // pair stays open as it was, and the user can try again once the disk has room.
    if (!FReadOnly) {
        RSPayee.PostRec();
        RSPayer.PostRec();
    }
}

void TFrmDataModule::RSPayeeAfterClose(TRecordSet*) {
    RecentFiles.AddRecentFile(PayeeFileName);
    RebuildRecentFilesMenu();
    RSPayer.CloseRecSet();
}

void TFrmDataModule::PromptFilePassword() {
    PasswordDialog.Password = UnscramblePassword(CurPayer.text(PayerField::Password));
    const bool accepted = PasswordDialog.Execute();
    PasswordDialog.Password.clear();
    if (accepted)
        return;
    PayerFileOpen = false;
    PayeeFileName.clear();
    RSPayee.SetFileName(QString());
    RSPayer.CloseRecSet();
    if (!PasswordDialog.Cancel())
        ShowMessageBox(QStringLiteral("Incorrect Password"), kAppTitle, TMsgButtons::Ok,
                       TMsgIcon::Error);
}

void TFrmDataModule::RebuildRecentFilesMenu() {
    if (OnRecentFilesChanged)
        OnRecentFilesChanged();
}
