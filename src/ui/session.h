// The running program: the three windows joined to the drawing store, the template and the edits.
#pragma once

// The core headers come before any Qt header: the store has a member named like a Qt keyword.
#include "edit/edit_state.h"
#include "edit/layout_export.h"
#include "edit/layout_operations.h"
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

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "ui/catalogue_link.h"
#include "ui/frm_main.h"
#include "ui/frm_open.h"
#include "ui/frm_view.h"
#include "ui/help_window.h"
#include "ui/order_window.h"
#include "ui/pane_events.h"
#include "ui/pane_zoom_hooks.h"
#include "ui/run_caption.h"
#include "ui/screen_pacer.h"
#include "ui/window_hooks.h"

namespace pendrake::ui {

struct SessionFolders {
    QString app;     // holds temp/ and help_d.chm
    QString output;  // receives default.dxf
};

// Owns the store, the template, the windows and their controllers, and does the windows'
// commands; each window reaches it through the role object made for it (CatalogueLink,
// PaneEvents), and the core shows things through WindowHooks and RunCaption.
class Session {
public:
    Session(const SessionFolders& folders, port::MessagePort& messages, port::SettingsPort& settings,
            port::SaveDialogPort& saveDialog);
    ~Session();

    // Loads and shows the catalogue.
    void start();

    FrmOpen& frmOpen() { return *open_; }
    FrmMain& frmMain() { return *main_; }
    FrmView& frmView() { return *view_; }
    OrderWindow& orderWindow() { return *order_; }
    DrawingStore& store() { return store_; }
    TemplateTables& tables() { return tables_; }
    EditShared& shared() { return shared_; }
    zoomControl& zoomOf(int slot) { return slot == kLayoutSlot ? *zoom50_ : *zoom49_; }
    HelpOpener& help() { return help_; }
    // The help file, or the built-in guide where it cannot be opened.
    void openHelp(QWidget* owner) { help_.open(open_->helpPath(), owner); }
    QString outputFile() const;
    std::string& dxfPath() { return store_.dxfPath; }
    std::string& templatePath() { return templatePath_; }
    void showWindow(ViewWindow window) { windowHooks_.showWindow(window); }
    // Called instead of ending the process, for tests; the default quits the application.
    void setEndProgram(std::function<void()> end) { end_ = std::move(end); }

    // Reads a DXF drawing of the system's form or a later version into the layout window's
    // first stage, as the command line's layout reads it (the file is never changed), and
    // notes it among the recent files. False when nothing could be read.
    bool openDrawing(const std::string& utf8Path);
    // Puts a file at the top of the recent files of the catalogue's "ファイル(&F)" menu.
    void rememberRecentFile(const QString& path);

    // Fills the twenty rows from varTable, then with the values last typed for the pattern.
    void mainExpress();
    // The boxes as typed, kept for the pattern (when the window's buttons or close box act).
    void saveTypedValues();
    // "初期値に戻す": the pattern's own values in every box; the kept ones are forgotten.
    void resetToDefaults();
    // "注文に追加": the pattern and the boxes in use as a new line of the order window.
    void addToOrder();

private:
    friend class CatalogueLink;
    friend class PaneEvents;

    // Reads the slot's drawing file under the wait cursor.
    void loadSlot(int slot);
    void parameterCommand(int index);
    void layoutCommand(int index);
    // After a step that may have changed the layout: what can be undone, the cut figures.
    void layoutStepDone();
    void layoutUndo(bool redo);
    // The cut figures of the layout, computed once the events waiting have been handled
    // (joining a large drawing into contours takes longer than drawing it).
    void updateCutFigures();
    bool generate();  // true when the drawing was written and shown
    // The live preview: a run into memory drawn as slot 49, its failure in the status line.
    void drawLivePreview();
    void fillDefaults();
    std::string patternKey() const;
    ViewPane& paneOf(int slot) { return slot == kLayoutSlot ? view_->pane : main_->pane; }

    SessionFolders folders_;
    port::MessagePort& messages_;
    port::SettingsPort& settings_;
    port::SaveDialogPort& saveDialog_;
    DrawingStore store_;
    TemplateTables tables_;
    ChecksFile checks_;  // the checks file beside the pattern's template, as read with it
    std::string templatePath_;
    EditShared shared_;
    ScreenPacer pacer_;
    CatalogueLink catalogueLink_{*this};
    PaneEvents paneEvents_{*this};
    std::unique_ptr<FrmOpen> open_;
    std::unique_ptr<FrmMain> main_;
    std::unique_ptr<FrmView> view_;
    std::unique_ptr<OrderWindow> order_;
    WindowHooks windowHooks_;
    RunCaption runCaption_;
    GenerationRun run_;
    StoreSlotView slotView49_, slotView50_;
    PaneZoomHooks zoomHooks49_, zoomHooks50_;
    LayoutOperations layoutOps_;
    std::unique_ptr<zoomControl> zoom49_, zoom50_;
    HelpOpener help_;
    std::function<void()> end_;
    bool cutFiguresDue_ = false;
    // The layout came from "開く(&O)..." rather than from a run: there is no parameter
    // window to go back to, so its "<< 戻る" goes back to the catalogue.
    bool openedFile_ = false;
};

}  // namespace pendrake::ui
