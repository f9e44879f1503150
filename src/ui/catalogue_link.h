// The catalogue's requests to the running program: its paths, the preview, taking a pattern, help, quitting.
#pragma once

#include "ui/frm_open.h"

namespace pendrake::ui {

class Session;

// The catalogue window's host: what its choices and buttons do to the session.
class CatalogueLink : public CatalogueHost {
public:
    explicit CatalogueLink(Session& session) : s_(session) {}
    std::string& dxfPath() override;
    std::string& templatePath() override;
    void loadSlot(int slot) override;
    void redrawPreview() override;
    void takePattern() override;
    void openHelp(QWidget* owner) override;
    port::MessagePort& messages() override;
    void endProgram() override;
    port::SettingsPort& settings() override;
    bool openDrawing(const std::string& utf8Path) override;

private:
    Session& s_;
};

}  // namespace pendrake::ui
