#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Every error the program raises for the user derives from EPn1099Exception and carries the text
// that the top-level error display shows. EAbort is the silent abort: it unwinds a command after
// the user declined a question and is never shown.
class EPn1099Exception : public std::exception {
public:
    explicit EPn1099Exception(QString message);
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define PN_DECLARE_EXCEPTION(Name)                                                                 \
    class Name : public EPn1099Exception {                                                         \
    public:                                                                                        \
        using EPn1099Exception::EPn1099Exception;                                                  \
    };

PN_DECLARE_EXCEPTION(EFieldException)    // a broken box or field rule on a screen
PN_DECLARE_EXCEPTION(EPrintException)    // a refused print
PN_DECLARE_EXCEPTION(ECopyFileException) // a failed file copy
PN_DECLARE_EXCEPTION(ETransferException) // a refused prior-year transfer
PN_DECLARE_EXCEPTION(EDownloadException) // a failed update download
PN_DECLARE_EXCEPTION(EConvertError)      // text that cannot be read as a number
PN_DECLARE_EXCEPTION(EListError)         // an integer-list bound violation
PN_DECLARE_EXCEPTION(EFileError)         // a failed read, write or move on disk

#undef PN_DECLARE_EXCEPTION

class EAbort : public EPn1099Exception {
public:
    EAbort() : EPn1099Exception(QString()) {}
};

// The text the error display shows for an exception's message: a full stop is appended when the
// last character sorts after ".", so "Payee's name is missing" gains one and "Done." does not.
QString ErrorDisplayText(const QString& message);
