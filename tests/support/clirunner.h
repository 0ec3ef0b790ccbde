#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QtGlobal>

namespace PnTest {

struct TCliResult {
    int Code;
    QByteArray Out;
    QByteArray Err;
};

// Runs the built pn1099-cli (its path compiled in as PN1099_CLI) with HOME at `home`, so its
// settings, data and work folders are the test's own. Its standard output goes to `outputFile`
// when one is given, and its temporary folder is `tempFolder` when one is given.
inline TCliResult RunCli(const QString& program, const QString& home, const QStringList& args,
                         const QString& outputFile = QString(),
                         const QString& tempFolder = QString()) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    if (!tempFolder.isEmpty())
        env.insert(QStringLiteral("TMPDIR"), tempFolder);
    process.setProcessEnvironment(env);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, args);
    if (!process.waitForFinished(60000))
        qFatal("pn1099-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace PnTest
