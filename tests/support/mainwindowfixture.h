#pragma once

#include "app/frmmain.h"
#include "common/settingsstore.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"

#include <memory>

namespace PnTest {

// The main window over its own settings and data module, with a scripted user installed, shown
// and started as at program start (no splash). Start in a test's init, Stop in its cleanup.
struct TMainWindowFixture {
    std::unique_ptr<TScriptedInteraction> User;
    std::unique_ptr<pn::TSettingsStore> Settings;
    std::unique_ptr<TFrmDataModule> Dm;
    std::unique_ptr<TFrmMain> Main;

    void Start() {
        Stop();
        User = std::make_unique<TScriptedInteraction>();
        Settings = std::make_unique<pn::TSettingsStore>();
        Dm = std::make_unique<TFrmDataModule>();
        Main = std::make_unique<TFrmMain>(*Dm, *Settings);
        Main->SplashMs = 0;
        Main->show();
        Main->FormShow({});
    }

    void Stop() {
        Main.reset();
        Dm.reset();
        Settings.reset();
        User.reset();
    }
};

} // namespace PnTest
