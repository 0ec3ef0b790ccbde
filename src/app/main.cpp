// The desktop program's entry: screen check, single instance, main window and data module.
#include "app/appinteraction.h"
#include "app/frmmain.h"
#include "app/icons.h"
#include "app/singleinstance.h"
#include "common/apptexts.h"
#include "common/errordisplay.h"
#include "common/settingsstore.h"
#include "controls/dialoginteraction.h"
#include "controls/dialogparts.h"
#include "printing/frmprintersetup.h"
#include "report/frmoutputoptions.h"
#include "report/frmreportstatus.h"
#include "report/rvsystem.h"
#include "storage/datamodule.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("PN1099"));
    QCoreApplication::setApplicationName(QStringLiteral("2021"));
    QApplication::setWindowIcon(ProgramIcon());
    pn::InstallButtonEnterKey();

    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (screen.width() < 1024 && screen.height() < 768) {
        QMessageBox box(QMessageBox::NoIcon, pn::kAppTitle,
                        QStringLiteral("Unable to run Pelliton 1099!\n\nThis program will not run "
                                       "under screen\nresolutions of less than 1,024 X 768."));
        pn::FitCaption(box);
        box.exec();
        return 0;
    }

    // A second start hands over to the running copy and exits at once, before any interaction or
    // window is set up.
    TOnlyOne onlyOne(TOnlyOne::DefaultName());
    if (onlyOne.ActivateRunningInstance())
        return 0;
    TAppInteraction interaction;
    // The interaction is installed before Listen runs under RunGuarded. If Listen fails, the
    // program ends with status 1.
    pn::SetInteraction(&interaction);
    if (!pn::RunGuarded([&] { onlyOne.Listen(); }))
        return 1;

    pn::TReportWindows reportWindows; // output options and status of every report run
    pn::TRvSystem::SetDefaultUi(&reportWindows);
    pn::TFrmOutputOptions::SetDefaultPrinterSetup(&pn::ChoosePrinterSettings);

    // Declared before the window, settings and dm are destroyed after it, because locals are
    // destroyed in reverse order and the window is built on both.
    pn::TSettingsStore settings;
    TFrmDataModule dm;
    TFrmMain window(dm, settings);
    onlyOne.SetWindow(&window);
    window.show();
    // Keyboard input goes to the program from the start, also where no window manager hands it over.
    window.activateWindow();
    // mid(1) drops the program path and passes only the command-line arguments.
    window.FormShow(app.arguments().mid(1));
    const int result = app.exec();
    // Cleared before the local interaction object is destroyed at return.
    pn::SetInteraction(nullptr);
    return result;
}
