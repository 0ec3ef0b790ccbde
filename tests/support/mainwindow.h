#pragma once

#include "app/frmmain.h"
#include "common/settingsstore.h"
#include "storage/datamodule.h"

namespace PnTest {

// The program as it stands after start-up: the settings store, the data module and the main
// window, shown and through its start-up sequence (no splash pause, no file named). Members are
// destroyed in reverse order, the window first.
struct TMainWindow {
    explicit TMainWindow(bool show = true) {
        Main.SplashMs = 0;
        if (show)
            Main.show();
        Main.FormShow({});
    }
    pn::TSettingsStore Settings;
    TFrmDataModule Dm;
    TFrmMain Main{Dm, Settings};
};

} // namespace PnTest
