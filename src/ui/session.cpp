// Joins the windows to the core: the role objects, the zoom controllers, runs, the layout's commands.
#include "ui/session.h"
#include "ui/cut_stats_tip.h"
#include "ui/pattern_name.h"
#include "ui/recent_files.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

#include "model/message_catalogue.h"
#include "model/message_presenter.h"
#include "pipeline/box_input.h"
#include "pipeline/parameter_box.h"
#include "pipeline/preview_drawing.h"
#include "view/load_slot.h"
#include "view/load_slot_text.h"

namespace pendrake::ui {

namespace {
// Where the settings keep "ライブ表示" and the values typed per pattern (the boxes' texts
// joined by tabs, under the pattern's key).
constexpr const char* kLiveSection = "Live";
// Stored as "1" or "0"; the constructor reads anything but "1", a missing key included, as off.
constexpr const char* kLiveKey = "live_preview";
constexpr const char* kValuesSection = "Values";
}  // namespace

// Members are built in their declaration order in the header, which puts the windows before the
// hooks, views and layout operations bound to them. Moving a declaration could hand a member a
// window that does not exist yet. order_ and the zoom controllers are made in the body instead, so
// they are null until then.
Session::Session(const SessionFolders& folders, port::MessagePort& messages, port::SettingsPort& settings,
                 port::SaveDialogPort& saveDialog)
    : folders_(folders),
      messages_(messages),
      settings_(settings),
      saveDialog_(saveDialog),
      open_(std::make_unique<FrmOpen>(catalogueLink_, folders.app)),
      main_(std::make_unique<FrmMain>(paneEvents_, settings)),
      view_(std::make_unique<FrmView>(paneEvents_, settings)),
      windowHooks_(*open_, *main_, *view_, pacer_),
      runCaption_(*main_, pacer_),
      run_(tables_, runCaption_),
      slotView49_(store_, kParameterSlot, windowHooks_),
      slotView50_(store_, kLayoutSlot, windowHooks_),
      zoomHooks49_(main_->pane, *main_->command5, nullptr),
      zoomHooks50_(view_->pane, *view_->command5, view_->label1),
      layoutOps_(store_, slotView50_, shared_) {
    // Made once layoutOps_ exists; only the layout's controller is given the trim operation, and
    // the parameter slot's gets none.
    zoom49_ = std::make_unique<zoomControl>(store_, kParameterSlot, shared_, slotView49_, zoomHooks49_);
    zoom50_ = std::make_unique<zoomControl>(store_, kLayoutSlot, shared_, slotView50_, zoomHooks50_,
                                            &layoutOps_.trim());
    // The first callback draws the preview from the boxes; the second reloads the parameter slot's
    // drawing file.
    main_->live->setCallbacks([this] { drawLivePreview(); }, [this] { loadSlot(kParameterSlot); });
    // "ライブ表示" as it was left.
    main_->live->toggle->setChecked(settings_.read(kLiveSection, kLiveKey, "0") == "1");
    // Each toggle is written at once, so its state lasts without any separate save step.
    QObject::connect(main_->live->toggle, &QCheckBox::toggled,
                     [this](bool on) { settings_.write(kLiveSection, kLiveKey, on ? "1" : "0"); });
    QObject::connect(main_->resetDefaults, &QPushButton::clicked, [this] { resetToDefaults(); });
    // The same "temp" folder under the application folder that addToOrder treats as the catalogue
    // folder.
    order_ = std::make_unique<OrderWindow>(settings_, std::filesystem::path(folders.app.toStdString()) / "temp");
    QObject::connect(main_->addToOrder, &QPushButton::clicked, [this] { addToOrder(); });
    QObject::connect(open_->menuOrder, &QAction::triggered, [this] {
        order_->show();
        order_->raise();
    });
    // The tip reads the layout slot through the lambda each time, so it sees the slot as it is
    // then, not as it was when the tip was made.
    new CutStatsTip(view_->frame3, [this]() -> const ViewSlot& { return store_.slot(kLayoutSlot); });
    // From here on the layout's edits are recorded, so undo and redo have steps to work on.
    layoutOps_.keepHistory(true);
}

Session::~Session() = default;

void Session::start() { open_->load(); }

// Every run is given this same file name in the output folder.
QString Session::outputFile() const { return folders_.output + QStringLiteral("/default.dxf"); }

// The findings are shown while the wait cursor is still up, and only then is it restored.
void Session::loadSlot(int slot) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DxfReadResult read = pendrake::loadSlot(store_, slot, windowHooks_);
    showRunMessages(messages_, read.findings);
    QApplication::restoreOverrideCursor();
    // Loading any slot empties the others: the layout's history goes with it.
    layoutOps_.forgetHistory();
    layoutStepDone();
}

// The old path is kept so that a failed read can put it back.
bool Session::openDrawing(const std::string& utf8Path) {
    const std::string before = store_.dxfPath;
    store_.dxfPath = utf8Path;
    shared_.layoutStage = 0;
    view_->showButtons(shared_.layoutStage);
    DxfReadOptions options;
    // The reader is told never to rewrite the file, so opening leaves it as it was.
    options.rewrite = [](const std::string&, const std::string&) { return false; };
    options.readTaggedFiles = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DxfReadResult read = pendrake::loadSlot(store_, kLayoutSlot, windowHooks_, options);
    QApplication::restoreOverrideCursor();
    showRunMessages(messages_, read.findings);
    layoutOps_.forgetHistory();
    layoutStepDone();
    // A slot whose element count is 0 or 1 after a read that opened and found entities is treated
    // as having nothing drawn.
    const bool nothingDrawn = read.opened && read.foundEntities && store_.slot(kLayoutSlot).elmCount() <= 1;
    if (!read.opened || !read.foundEntities || nothingDrawn) {
        // The reader has said why it found no entities; the other two are ours to say.
        if (!read.opened)
            messages_.show("ファイルを開けませんでした。\r\n" + utf8Path, "読み込みエラー", port::Buttons::Ok);
        if (nothingDrawn)
            messages_.show("線・円弧・円が一つもありません。\r\n" + utf8Path, "読み込みエラー", port::Buttons::Ok);
        // Only the path is put back; the slot was already read and the layout's history already
        // forgotten above.
        store_.dxfPath = before;
        view_->hide();
        return false;
    }
    // With this set, command 2 ("<< 戻る") goes to the catalogue instead of the parameter window.
    openedFile_ = true;
    rememberRecentFile(QString::fromStdString(utf8Path));
    view_->showWindow();
    view_->raise();
    return true;
}

void Session::rememberRecentFile(const QString& path) { addRecentFile(settings_, path); }

// endStep comes first, so canUndo and canRedo already count the step just closed.
void Session::layoutStepDone() {
    layoutOps_.endStep();
    view_->setUndoState(layoutOps_.canUndo(), layoutOps_.canRedo());
    updateCutFigures();
}

// Ignored while the layout window is hidden; the view is restored before the step, as each layout
// command does.
void Session::layoutUndo(bool redo) {
    if (!view_->isVisible()) return;
    zoom50_->restoreView();
    if (redo) layoutOps_.redo();
    else layoutOps_.undo();
    layoutStepDone();
}

void Session::updateCutFigures() {
    // Calls made before the event loop runs again share one computation; the flag is cleared
    // inside the callback, so the next call after that schedules a new one.
    if (cutFiguresDue_) return;
    cutFiguresDue_ = true;
    // Queued with view_ as context, so it does not run if the window is destroyed before then.
    QTimer::singleShot(0, view_.get(), [this] {
        cutFiguresDue_ = false;
        view_->showCutFigures(cutStatsText(store_.slot(kLayoutSlot)).replace(QLatin1Char('\n'), QStringLiteral("　　")));
    });
}

std::string Session::patternKey() const { return ui::patternKey(folders_.app, templatePath_); }

// Each of the kRows boxes gets the valueText cell of its varTable row.
void Session::fillDefaults() {
    for (int i = 0; i < FrmMain::kRows; ++i) {
        const PairRow& row = tables_.varTable[static_cast<std::size_t>(i)];
        main_->text1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(boxTextOf(row[valueText])));
    }
}

// Defaults go in first, so any box the kept values do not cover shows the pattern's own value.
void Session::mainExpress() {
    fillDefaults();
    for (int i = 0; i < FrmMain::kRows; ++i) {
        const PairRow& row = tables_.varTable[static_cast<std::size_t>(i)];
        main_->label2[static_cast<std::size_t>(i)]->setText(QString::fromStdString(boxTextOf(row[labelText])));
        // A row without a default has nothing to replace but the template's literal zeros:
        // its box is shown disabled and the Tab key passes it by.
        const bool inUse = boxInUse(row);
        NumberBox* box = main_->text1[static_cast<std::size_t>(i)];
        box->setReadOnly(!inUse);
        box->setEnabled(inUse);
        box->setFocusPolicy(inUse ? Qt::StrongFocus : Qt::NoFocus);
    }
    // The values last typed for this pattern, in the boxes in use; kept values of another
    // number of boxes (not ours) are passed over.
    const QStringList kept = QString::fromStdString(settings_.read(kValuesSection, patternKey(), "")).split(QLatin1Char('\t'));
    // An empty or missing setting splits into one empty string, so with more than one row nothing
    // is overwritten; this is how resetToDefaults makes the kept values be ignored.
    if (kept.size() != FrmMain::kRows) return;
    for (int i = 0; i < FrmMain::kRows; ++i) {
        if (boxInUse(tables_.varTable[static_cast<std::size_t>(i)])) main_->text1[static_cast<std::size_t>(i)]->setText(kept[i]);
    }
}

// Nothing is kept without a template, since the key is made from its path.
void Session::saveTypedValues() {
    if (templatePath_.empty()) return;
    QStringList texts;
    // All boxes are saved, disabled ones too; a typed tab becomes a space so the joined text still
    // splits into exactly kRows parts, e.g. "1\t2" is kept as "1 2".
    for (NumberBox* box : main_->text1) texts << box->text().replace(QLatin1Char('\t'), QLatin1Char(' '));
    settings_.write(kValuesSection, patternKey(), texts.join(QLatin1Char('\t')).toStdString());
}

void Session::resetToDefaults() {
    fillDefaults();
    if (!templatePath_.empty()) settings_.write(kValuesSection, patternKey(), "");
}

void Session::addToOrder() {
    if (templatePath_.empty()) return;
    // The boxes are kept for the pattern before the order line is built from them.
    saveTypedValues();
    OrderLine line;
    // A pattern of the catalogue by its catalogue path "type/group/dat_NN", as an order file
    // names it; any other template by its whole path.
    const std::filesystem::path file = std::filesystem::path(templatePath_).lexically_normal();
    const std::filesystem::path catalogue = (std::filesystem::path(folders_.app.toStdString()) / "temp").lexically_normal();
    const std::filesystem::path below = file.lexically_relative(catalogue);
    OrderSettings where;
    where.catalogueFolder = catalogue;
    std::string pattern = file.string();
    // A path that starts with ".." lies outside the catalogue folder; only a ".lay" file inside it
    // gets a short key, e.g. "A/B/dat_01.lay" below the folder gives "A/B/dat_01".
    if (!below.empty() && *below.begin() != ".." && below.extension() == ".lay") {
        const std::string key = below.parent_path().generic_string() + "/" + below.stem().string();
        // The short key is used only if patternPath turns it back into this very file; otherwise
        // the whole path stays.
        if (patternPath(key, where) == file) pattern = key;
    }
    line.pattern = pattern;
    // Spaces in the caption become underscores, so "a b" is named "a_b".
    line.name = patternCaption(templatePath_).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    for (int i = 0; i < FrmMain::kRows; ++i) {
        const auto row = static_cast<std::size_t>(i);
        // Boxes not in use leave their value in the line as OrderLine made it; the rest are
        // trimmed.
        if (boxInUse(tables_.varTable[row])) line.values[row] = main_->text1[row]->text().trimmed().toStdString();
    }
    order_->addLine(std::move(line), main_.get());
}

void Session::parameterCommand(int index) {
    // The view, the window's place and the typed values are saved before the window may be hidden.
    zoom49_->restoreView();
    main_->savePlace();
    saveTypedValues();
    bool stopped = false;
    if (index == 1) {
        stopped = !generate();
    } else {
        main_->hide();
        open_->show();
    }
    // A refused run keeps the caption it set, so the refusal stays visible with the pattern's
    // name.
    if (!stopped) main_->setWindowTitle(QStringLiteral("Pendrake"));
}

bool Session::generate() {
    EnteredTexts texts;
    // Every box's text goes to the run, disabled ones included.
    for (int i = 0; i < FrmMain::kRows; ++i)
        texts[static_cast<std::size_t>(i)] = main_->text1[static_cast<std::size_t>(i)]->text().toStdString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A refused run names the pattern in the caption as the catalogue shows it, not by its file.
    const RunResult result = run_.run(texts, patternCaption(templatePath_).toStdString(),
                                      std::filesystem::path(outputFile().toStdString()));
    QApplication::restoreOverrideCursor();
    showRunMessages(messages_, result.findings);
    // Nothing written: the parameter window stays up and the caller leaves its caption alone.
    if (!result.written()) return false;
    store_.dxfPath = result.path.string();
    // A run's layout goes back to the parameter window, not to the catalogue.
    openedFile_ = false;
    main_->hide();
    // Reads the file just written through store_.dxfPath, which also forgets the layout's history.
    loadSlot(kLayoutSlot);
    return true;
}

void Session::drawLivePreview() {
    if (!main_->isVisible()) return;
    EnteredTexts texts;
    for (int i = 0; i < FrmMain::kRows; ++i)
        texts[static_cast<std::size_t>(i)] = main_->text1[static_cast<std::size_t>(i)]->text().toStdString();
    PreviewDrawing drawing = drawPreview(tables_, checks_, texts);
    if (!drawing.ok) {
        std::string text, title;
        if (drawing.finding) {
            text = messageText(*drawing.finding);
            title = messageTitle(*drawing.finding);
        }
        // Our own words where the run stops without a message of its own (an empty cell).
        if (text.empty()) text = "この値では図形を描けません。";
        // The title and the text are joined with two spaces, or the text stands alone when there
        // is no title.
        main_->live->showStatus(QString::fromStdString(title.empty() ? text : title + "  " + text));
        main_->live->showBad(drawing.finding ? boxOfFinding(*drawing.finding) : std::nullopt);
        return;
    }
    main_->live->showStatus(QString());
    main_->live->good();
    ViewPane& pane = main_->pane;
    // When picture2's size differs from picture1's, the zoom is restored before the new drawing is
    // loaded.
    if (pane.picture2->size() != pane.picture1->size()) zoom49_->restoreView();
    // The reader's findings about a preview drawing go nowhere: it was made by the run.
    loadSlotQuietly(store_, kParameterSlot, std::move(drawing.drawing), windowHooks_);
}

void Session::layoutCommand(int index) {
    zoom50_->restoreView();
    switch (index) {
        case 0: {
            std::string saved;
            // The saved file joins the recent files only when it was actually written.
            if (dataWrite(store_.slot(kLayoutSlot), saveDialog_, settings_, messages_, &saved) ==
                ExportResult::written) {
                view_->showSaved(QString::fromStdString(saved));
                rememberRecentFile(QString::fromStdString(saved));
            }
            break;
        }
        case 1:
            loadSlot(kLayoutSlot);
            // Reloading drops the layout's history and goes back to the first stage.
            shared_.layoutStage = 0;
            view_->showButtons(shared_.layoutStage);
            break;
        case 2:
            if (openedFile_) {
                view_->hide();
                shared_.layoutStage = 0;
                open_->show();
                break;
            }
            view_->hide();
            main_->showWindow();
            shared_.layoutStage = 0;
            // Loading the parameter slot also forgets the layout's history.
            loadSlot(kParameterSlot);
            break;
        case 3:
            shared_.layoutStage = 1;
            view_->showButtons(shared_.layoutStage);
            break;
        case 4: layoutOps_.restore(); break;
        case 5: layoutOps_.turn(); break;
        case 6: layoutOps_.mirror(); break;
        // Possible only for the layout, since only zoom50_ was given the trim operation.
        case 7: zoom50_->startTrimming(); break;
        default: break;
    }
    // Only restore, turn and mirror close a step here; commands 1 and the return to the parameter
    // window close one through loadSlot, while 0, 3 and 7 close none.
    if (index >= 4 && index <= 6) layoutStepDone();
}

}  // namespace pendrake::ui
