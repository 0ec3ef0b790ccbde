#pragma once

#include "common/interaction.h"

// The user of a benchmark: answers every question with OK and stays silent.
class TQuietYes final : public pn::TInteraction {
public:
    pn::TMsgResult MessageBox(const QString&, const QString&, pn::TMsgButtons,
                              pn::TMsgIcon) override {
        return pn::TMsgResult::Ok;
    }
    bool PickFolder(const QString&, QString&) override { return false; }
    std::optional<QString> AskPassword(const pn::TPasswordRequest&) override { return {}; }
};
