/*
 * Builds payer and payee records in memory and writes them out as files for tests to read back.
 * Payee, Individual and CheckedPayee each start from an empty payee layout and add more fields,
 * and WritePair stores a payer and its payees as a .PR21/.PE21 pair.
 */
#pragma once

#include "storage/records.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// Small payer files written by tests.
namespace fixture {

inline TRecord Payee(const QString& name) {
    TRecord r(PayeeLayout());
    r.setText(PayeeField::PayeeName, name);
    return r;
}

// Sets the individual flag, both name parts, and a PayeeName of the form "first last", so
// Individual("Doe", "Jane") gets "Jane Doe".
inline TRecord Individual(const QString& last, const QString& first) {
    TRecord r(PayeeLayout());
    r.setFlag(PayeeField::Individual, true);
    r.setText(PayeeField::LastName, last);
    r.setText(PayeeField::FirstName, first);
    r.setText(PayeeField::PayeeName, first + QLatin1Char(' ') + last);
    return r;
}

// A business payee that passes the payee screen's checks, with CityStZip as the screen derives it.
inline TRecord CheckedPayee(const QString& name) {
    TRecord r = Payee(name);
    r.setText(PayeeField::Address1, QStringLiteral("1 Main St"));
    r.setText(PayeeField::City, QStringLiteral("Springfield"));
    r.setText(PayeeField::State, QStringLiteral("IL"));
    r.setText(PayeeField::ZipCode, QStringLiteral("62701"));
    r.setText(PayeeField::CityStZip, QStringLiteral("Springfield IL 62701"));
    r.setText(PayeeField::SSN_IDNum, QStringLiteral("12-3456789"));
    return r;
}

// Truncates any earlier file, and stops the whole test run if the open fails or fewer bytes are
// written than given.
inline void WriteBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(fileName));
}

// An unreadable or missing file gives an empty array, the same as an empty file.
inline QByteArray ReadBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes BASE.PR21 and BASE.PE21; returns the .PE21 name.
inline QString WritePair(const QString& base, const TRecord& payer, const QList<TRecord>& payees) {
    // Joins the payees' bytes one after another in list order; an empty list gives an empty .PE21
    // file.
    QByteArray bytes;
    for (const TRecord& p : payees)
        bytes += p.Bytes();
    WriteBytes(base + QStringLiteral(".PR21"), payer.Bytes());
    WriteBytes(base + QStringLiteral(".PE21"), bytes);
    return base + QStringLiteral(".PE21");
}

} // namespace fixture
