#include "common/apptexts.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("PN1099"));
    QCoreApplication::setApplicationName(QStringLiteral("2021"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pelliton 1099 Version ") + pn::kVersionText);
    window.setCentralWidget(new QLabel(pn::kAppTitle));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
