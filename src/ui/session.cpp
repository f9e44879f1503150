// Joins the windows to the core: catalogue choices, runs, views, zooming, trimming, saving.
#include "ui/session.h"
#include "ui/cut_stats_tip.h"

#include <QApplication>
#include <QCursor>
#include <QSignalBlocker>
#include <limits>

#include "edit/elm_shift.h"
#include "pipeline/box_input.h"
#include "pipeline/parameter_box.h"
#include "pipeline/preview_drawing.h"
#include "pipeline/template_file.h"
#include "view/layout_summary.h"
#include "view/load_slot.h"
#include "view/load_slot_text.h"
#include "view/view_render.h"

namespace pendrake::ui {

void PaneZoomHooks::setZoomCaption(const std::string& caption) { button_.setText(QString::fromStdString(caption)); }

void PaneZoomHooks::setPointer(Pointer pointer) {
    if (pointer == Pointer::crosshair) pane_.picture2->setCursor(Qt::CrossCursor);
    else pane_.picture2->unsetCursor();
}

bool PaneZoomHooks::placeSurface(const SurfacePlace& place) {
    if (place.width <= 0 || place.height <= 0 || place.width > QWIDGETSIZE_MAX || place.height > QWIDGETSIZE_MAX)
        return false;
    pane_.picture2->setGeometry(static_cast<int>(place.left), static_cast<int>(place.top), place.width, place.height);
    return true;
}

void PaneZoomHooks::setScrollBars(const ScrollState& h, const ScrollState& v) {
    QSignalBlocker bh(pane_.hScroll1), bv(pane_.vScroll1);
    pane_.hScroll1->setRange(0, h.maximum);
    pane_.hScroll1->setPageStep(h.largeChange);
    pane_.hScroll1->setSingleStep(h.smallChange);
    pane_.hScroll1->setValue(h.value);
    pane_.vScroll1->setRange(0, v.maximum);
    pane_.vScroll1->setPageStep(v.largeChange);
    pane_.vScroll1->setSingleStep(v.smallChange);
    pane_.vScroll1->setValue(v.value);
}

void PaneZoomHooks::showBand(const RubberBand& band) {
    for (int i = 0; i < 4; ++i) {
        const BandLine& l = band.lines[static_cast<std::size_t>(i)];
        pane_.picture2->setBandLine(i, l.x1, l.y1, l.x2, l.y2);
    }
    pane_.picture2->setBandVisible(band.visible);
}

void PaneZoomHooks::clearStatus() {
    if (status_) status_->clear();
}

Session::Session(const SessionFolders& folders, port::MessagePort& messages, port::SettingsPort& settings,
                 port::SaveDialogPort& saveDialog)
    : folders_(folders),
      messages_(messages),
      settings_(settings),
      saveDialog_(saveDialog),
      run_(tables_, messages_, *this),
      open_(std::make_unique<FrmOpen>(*this, folders.app)),
      main_(std::make_unique<FrmMain>(*this, settings)),
      view_(std::make_unique<FrmView>(*this, settings)),
      slotView49_(store_, kParameterSlot, *this),
      slotView50_(store_, kLayoutSlot, *this) {
    zoomHooks49_ = std::make_unique<PaneZoomHooks>(main_->pane, *main_->command5, nullptr);
    zoomHooks50_ = std::make_unique<PaneZoomHooks>(view_->pane, *view_->command5, view_->label1);
    trim_ = std::make_unique<layoutTrim>(store_, slotView50_, shared_);
    zoom49_ = std::make_unique<zoomControl>(store_, kParameterSlot, shared_, slotView49_, *zoomHooks49_);
    zoom50_ = std::make_unique<zoomControl>(store_, kLayoutSlot, shared_, slotView50_, *zoomHooks50_, trim_.get());
    main_->live->setCallbacks([this] { drawLivePreview(); }, [this] { loadSlot(kParameterSlot); });
    new CutStatsTip(view_->frame3, [this]() -> const ViewSlot& { return store_.slot(kLayoutSlot); });
    sinceRepaint_.start();
}

Session::~Session() = default;

void Session::start() { open_->load(); }

QString Session::outputFile() const { return folders_.output + QStringLiteral("/default.dxf"); }

void Session::endProgram() {
    if (end_) end_();
    else QCoreApplication::quit();
}

void Session::keepScreenAlive() {
    if (sinceRepaint_.elapsed() < 40) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceRepaint_.restart();
}

// ---- catalogue

void Session::loadSlot(int slot) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pendrake::loadSlot(store_, slot, *this, messages_);
    QApplication::restoreOverrideCursor();
}

void Session::redrawPreview() { showSlot(store_, 0, *this); }

void Session::takePattern() {
    main_->showWindow();
    zoom49_->offerZoom();
    shared_.layoutStage = 0;
    view_->showButtons(shared_.layoutStage);
    loadSlot(kParameterSlot);
    tables_ = readTemplate(std::filesystem::path(templatePath_));
    checks_ = readTemplateChecks(std::filesystem::path(templatePath_));
    run_.setChecks(checks_);
    mainExpress();
}

void Session::mainExpress() {
    for (int i = 0; i < FrmMain::kRows; ++i) {
        const PairRow& row = tables_.varTable[static_cast<std::size_t>(i)];
        main_->text1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(boxTextOf(row[valueText])));
        main_->label2[static_cast<std::size_t>(i)]->setText(QString::fromStdString(boxTextOf(row[labelText])));
        // A row without a default has nothing to replace but the template's literal zeros.
        const bool inUse = boxInUse(row);
        main_->text1[static_cast<std::size_t>(i)]->setReadOnly(!inUse);
        main_->text1[static_cast<std::size_t>(i)]->setFocusPolicy(inUse ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void Session::openHelp(QWidget* owner) { help_.open(open_->helpPath(), owner); }

// ---- parameter and layout windows

void Session::windowLoaded(int slot) {
    ViewPane& pane = paneOf(slot);
    if (slot == kLayoutSlot) {
        shared_.pickTolerance = 10;
        view_->showButtons(shared_.layoutStage);
    }
    zoomOf(slot).setViewport(pane.picture1->width(), pane.picture1->height());
    zoomOf(slot).restoreView();
}

void Session::windowActivated(int slot) {
    ViewPane& pane = paneOf(slot);
    pane.hideBand();
    if (slot == kLayoutSlot) view_->showButtons(shared_.layoutStage);
    pane.picture2->clear();
    renderSlot(store_, slot, *this);
    if (slot == kParameterSlot) {
        showSlot(store_, slot, *this);
        shared_.zoomMode = 0;
        pane.picture2->unsetCursor();
    }
}

void Session::paneResized(int slot) {
    ViewPane& pane = paneOf(slot);
    zoomOf(slot).viewportResized(pane.picture1->width(), pane.picture1->height());
}

void Session::closedByBox(int) { open_->show(); }

void Session::commandClicked(int slot, int index) {
    if (slot == kLayoutSlot) layoutCommand(index);
    else parameterCommand(index);
}

void Session::parameterCommand(int index) {
    zoom49_->restoreView();
    main_->savePlace();
    bool stopped = false;
    if (index == 1) {
        stopped = !generate();
    } else {
        main_->hide();
        open_->show();
    }
    if (!stopped) main_->setWindowTitle(QStringLiteral("Pendrake"));
}

bool Session::generate() {
    EnteredTexts texts;
    for (int i = 0; i < FrmMain::kRows; ++i)
        texts[static_cast<std::size_t>(i)] = main_->text1[static_cast<std::size_t>(i)]->text().toStdString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RunResult result = run_.run(texts, templatePath_, std::filesystem::path(outputFile().toStdString()));
    QApplication::restoreOverrideCursor();
    if (!result.written()) return false;
    store_.dxfPath = result.path.string();
    main_->hide();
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
        // Our own words where the run stops without a message of its own (an empty cell).
        const std::string text = drawing.message.empty() ? std::string("この値では図形を描けません。") : drawing.message;
        main_->live->showStatus(QString::fromStdString(drawing.title.empty() ? text : drawing.title + "  " + text));
        return;
    }
    main_->live->showStatus(QString());
    ViewPane& pane = main_->pane;
    if (pane.picture2->size() != pane.picture1->size()) zoom49_->restoreView();
    loadSlotText(store_, kParameterSlot, std::move(drawing.dxfText), *this, quietMessages_);
}

void Session::layoutCommand(int index) {
    zoom50_->restoreView();
    switch (index) {
        case 0: dataWrite(store_.slot(kLayoutSlot), saveDialog_, settings_, messages_); break;
        case 1:
            loadSlot(kLayoutSlot);
            shared_.layoutStage = 0;
            view_->showButtons(shared_.layoutStage);
            break;
        case 2:
            view_->hide();
            main_->showWindow();
            shared_.layoutStage = 0;
            loadSlot(kParameterSlot);
            break;
        case 3:
            shared_.layoutStage = 1;
            view_->showButtons(shared_.layoutStage);
            break;
        case 4: trim_->redoTrim(); break;
        case 5: {
            elmShift shift(store_, slotView50_);
            shift.roteAngle = shared_.roteAngle = 90;
            shift.roteElm();
            setLayoutSize(roundLayoutSize(store_.slot(kLayoutSlot)));
            break;
        }
        case 6: {
            elmShift shift(store_, slotView50_);
            shift.roteAngle = shared_.roteAngle = 90;
            shift.turnElm();
            break;
        }
        case 7: zoom50_->startTrimming(); break;
        default: break;
    }
}

void Session::zoomClicked(int slot) { zoomOf(slot).zoomButton(); }

namespace {
bool toMouseButton(Qt::MouseButton b, MouseButton& out) {
    switch (b) {
        case Qt::LeftButton: out = MouseButton::left; return true;
        case Qt::RightButton: out = MouseButton::right; return true;
        case Qt::MiddleButton: out = MouseButton::middle; return true;
        default: return false;
    }
}
}  // namespace

void Session::mousePressed(int slot, Qt::MouseButton button, QPointF pos) {
    MouseButton b;
    if (toMouseButton(button, b)) zoomOf(slot).press(b, pos.x(), pos.y());
}

void Session::mouseMoved(int slot, QPointF pos) { zoomOf(slot).move(pos.x(), pos.y()); }

void Session::mouseReleased(int slot, Qt::MouseButton button, QPointF pos) {
    MouseButton b;
    if (toMouseButton(button, b)) zoomOf(slot).release(pos.x(), pos.y());
}

void Session::scrolled(int slot, Qt::Orientation orientation, int value) {
    if (orientation == Qt::Horizontal) zoomOf(slot).hScrollChanged(value);
    else zoomOf(slot).vScrollChanged(value);
}

// ---- view hooks

void Session::showWindow(ViewWindow window) {
    switch (window) {
        case ViewWindow::catalogue: open_->show(); break;
        case ViewWindow::parameter: main_->showWindow(); break;
        case ViewWindow::layout: view_->showWindow(); break;
    }
}

void Session::hideWindow(ViewWindow window) {
    switch (window) {
        case ViewWindow::catalogue: open_->hide(); break;
        case ViewWindow::parameter: main_->hide(); break;
        case ViewWindow::layout: view_->hide(); break;
    }
}

port::DrawingSurface* Session::surfaceOf(int slot) {
    if (slot == kParameterSlot) return main_->pane.picture2;
    if (slot == kLayoutSlot) return view_->pane.picture2;
    return open_->picture1;
}

void Session::setLayoutSize(const LayoutSize& size) { view_->showSize(size); }

void Session::setLayoutStats(const LayoutStats& stats) { view_->showStats(stats); }

void Session::showProgress(int minimum, int maximum) {
    QProgressBar* bar = open_->progressBar1;
    const QWidget* picture = open_->picture1;
    bar->move((picture->width() - bar->width()) / 2, (picture->height() - bar->height()) / 2);
    bar->setRange(minimum, std::max(minimum, maximum));
    bar->setValue(minimum);
    bar->show();
    sinceRepaint_.restart();
}

void Session::setProgress(int value) {
    open_->progressBar1->setValue(value);
    keepScreenAlive();
}

void Session::hideProgress() {
    open_->progressBar1->hide();
    open_->progressBar1->setValue(0);
}

// ---- generation run

void Session::captionChanged(const std::string& text) {
    main_->setWindowTitle(QString::fromStdString(text));
    keepScreenAlive();
}

void Session::progressShown(int minimum, int maximum) {
    QProgressBar* bar = main_->progressBar1;
    const QWidget* surface = main_->pane.picture2;
    bar->move((surface->width() - bar->width()) / 2, (surface->height() - bar->height()) / 2);
    bar->setRange(minimum, std::max(minimum, maximum));
    bar->setValue(minimum);
    bar->show();
    sinceRepaint_.restart();
}

void Session::progressValue(int value) {
    main_->progressBar1->setValue(value);
    keepScreenAlive();
}

void Session::progressHidden() { main_->progressBar1->hide(); }

}  // namespace pendrake::ui
