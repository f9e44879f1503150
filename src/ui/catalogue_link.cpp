// The catalogue's requests carried out on the session: the preview drawing, the chosen pattern, help, the end.
#include "ui/catalogue_link.h"

#include <QCoreApplication>
#include <filesystem>

#include "pipeline/template_file.h"
#include "ui/session.h"
#include "view/view_render.h"

namespace pendrake::ui {

// A reference into the session's store, so the catalogue sets the path in place.
std::string& CatalogueLink::dxfPath() { return s_.store_.dxfPath; }

std::string& CatalogueLink::templatePath() { return s_.templatePath_; }

void CatalogueLink::loadSlot(int slot) { s_.loadSlot(slot); }

// Draws slot 0 of the store through the session's window hooks.
void CatalogueLink::redrawPreview() { showSlot(s_.store_, 0, s_.windowHooks_); }

void CatalogueLink::takePattern() {
    s_.main_->showWindow();
    s_.zoom49_->offerZoom();
    s_.shared_.layoutStage = 0;
    s_.view_->showButtons(s_.shared_.layoutStage);
    // The template's tables and checks are both read from templatePath_ after the parameter slot
    // is loaded, and the checks reach the run before mainExpress is called.
    s_.loadSlot(kParameterSlot);
    s_.tables_ = readTemplate(std::filesystem::path(s_.templatePath_));
    s_.checks_ = readTemplateChecks(std::filesystem::path(s_.templatePath_));
    s_.run_.setChecks(s_.checks_);
    s_.mainExpress();
}

port::SettingsPort& CatalogueLink::settings() { return s_.settings_; }

bool CatalogueLink::openDrawing(const std::string& utf8Path) { return s_.openDrawing(utf8Path); }

void CatalogueLink::openHelp(QWidget* owner) { s_.openHelp(owner); }

port::MessagePort& CatalogueLink::messages() { return s_.messages_; }

void CatalogueLink::endProgram() {
    // The session's end callback takes precedence when it is set; otherwise the Qt application
    // quits.
    if (s_.end_) s_.end_();
    else QCoreApplication::quit();
}

}  // namespace pendrake::ui
