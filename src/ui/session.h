// The running program: the three windows joined to the drawing store, the template and the edits.
#pragma once

// The core headers come before any Qt header: the store has a member named like a Qt keyword.
#include "edit/edit_state.h"
#include "edit/layout_export.h"
#include "edit/layout_trim.h"
#include "edit/store_slot_view.h"
#include "edit/zoom_control.h"
#include "model/drawing_store.h"
#include "model/template_tables.h"
#include "pipeline/generation_run.h"
#include "pipeline/value_checks.h"
#include "port/message_port.h"
#include "port/save_dialog_port.h"
#include "port/settings_port.h"
#include "view/view_hooks.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "ui/frm_main.h"
#include "ui/frm_open.h"
#include "ui/frm_view.h"
#include "ui/help_window.h"

namespace pendrake::ui {

// What the zoom controller of one window changes on that window.
class PaneZoomHooks : public ZoomHooks {
public:
    PaneZoomHooks(ViewPane& pane, QPushButton& zoomButton, QLabel* status)
        : pane_(pane), button_(zoomButton), status_(status) {}
    void setZoomCaption(const std::string& caption) override;
    void setPointer(Pointer pointer) override;
    bool placeSurface(const SurfacePlace& place) override;
    void setScrollBars(const ScrollState& horizontal, const ScrollState& vertical) override;
    void showBand(const RubberBand& band) override;
    void clearStatus() override;

private:
    ViewPane& pane_;
    QPushButton& button_;
    QLabel* status_;
};

struct SessionFolders {
    QString app;     // holds temp/ and help_d.chm
    QString output;  // receives default.dxf
};

class Session : public CatalogueHost, public ViewWindowHost, public ViewHooks, public RunObserver {
public:
    Session(const SessionFolders& folders, port::MessagePort& messages, port::SettingsPort& settings,
            port::SaveDialogPort& saveDialog);
    ~Session() override;

    // Loads and shows the catalogue.
    void start();

    FrmOpen& frmOpen() { return *open_; }
    FrmMain& frmMain() { return *main_; }
    FrmView& frmView() { return *view_; }
    DrawingStore& store() { return store_; }
    TemplateTables& tables() { return tables_; }
    EditShared& shared() { return shared_; }
    zoomControl& zoomOf(int slot) { return slot == kLayoutSlot ? *zoom50_ : *zoom49_; }
    HelpOpener& help() { return help_; }
    QString outputFile() const;
    // Called instead of ending the process, for tests; the default quits the application.
    void setEndProgram(std::function<void()> end) { end_ = std::move(end); }

    // Fills the twenty rows from varTable.
    void mainExpress();

    // CatalogueHost
    std::string& dxfPath() override { return store_.dxfPath; }
    std::string& templatePath() override { return templatePath_; }
    void loadSlot(int slot) override;
    void redrawPreview() override;
    void takePattern() override;
    void openHelp(QWidget* owner) override;
    port::MessagePort& messages() override { return messages_; }
    void endProgram() override;

    // ViewWindowHost
    void windowLoaded(int slot) override;
    void windowActivated(int slot) override;
    void paneResized(int slot) override;
    void closedByBox(int slot) override;
    void commandClicked(int slot, int index) override;
    void zoomClicked(int slot) override;
    void helpClicked(QWidget* owner) override { openHelp(owner); }
    void mousePressed(int slot, Qt::MouseButton button, QPointF pos) override;
    void mouseMoved(int slot, QPointF pos) override;
    void mouseReleased(int slot, Qt::MouseButton button, QPointF pos) override;
    void scrolled(int slot, Qt::Orientation orientation, int value) override;

    // ViewHooks
    void showWindow(ViewWindow window) override;
    void hideWindow(ViewWindow window) override;
    port::DrawingSurface* surfaceOf(int slot) override;
    void setLayoutSize(const LayoutSize& size) override;
    void setLayoutStats(const LayoutStats& stats) override;
    void showProgress(int minimum, int maximum) override;
    void setProgress(int value) override;
    void hideProgress() override;

    // RunObserver
    void captionChanged(const std::string& text) override;
    void progressShown(int minimum, int maximum) override;
    void progressValue(int value) override;
    void progressHidden() override;

private:
    void parameterCommand(int index);
    void layoutCommand(int index);
    bool generate();  // true when the drawing was written and shown
    // The live preview: a run into memory drawn as slot 49, its failure in the status line.
    void drawLivePreview();
    ViewPane& paneOf(int slot) { return slot == kLayoutSlot ? view_->pane : main_->pane; }
    // Lets the screen catch up during long work, at most every few hundredths of a second.
    void keepScreenAlive();

    SessionFolders folders_;
    port::MessagePort& messages_;
    port::SettingsPort& settings_;
    port::SaveDialogPort& saveDialog_;
    DrawingStore store_;
    TemplateTables tables_;
    ChecksFile checks_;  // the checks file beside the pattern's template, as read with it
    std::string templatePath_;
    EditShared shared_;
    GenerationRun run_;
    std::unique_ptr<FrmOpen> open_;
    std::unique_ptr<FrmMain> main_;
    std::unique_ptr<FrmView> view_;
    StoreSlotView slotView49_, slotView50_;
    std::unique_ptr<PaneZoomHooks> zoomHooks49_, zoomHooks50_;
    std::unique_ptr<layoutTrim> trim_;
    std::unique_ptr<zoomControl> zoom49_, zoom50_;
    HelpOpener help_;
    std::function<void()> end_;
    QElapsedTimer sinceRepaint_;
};

}  // namespace pendrake::ui
