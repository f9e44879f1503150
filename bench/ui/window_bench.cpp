// What a desktop user waits for inside the program: the catalogue shown after start, and
// "つぎへ　 >>" of the parameter window to the drawn layout window, for a 20,000-entity template.
// Core and test-support headers before any Qt header (a store member is named like a Qt keyword).
#include "support/fake_ports.h"
#include "bench_tables.h"
#include "pipeline/generation_run.h"
#include "pipeline/run_observer.h"
#include "pipeline/template_file_writer.h"
#include "ui/qt_ports.h"
#include "ui/session.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace pendrake;
namespace fs = std::filesystem;

// A catalogue of one type, one group and the 20,000-entity pattern with its preview.
struct Catalogue {
    QTemporaryDir dir;
    Catalogue() {
        const fs::path group = fs::path(dir.path().toStdString()) / "temp" / "形式" / "グループ";
        fs::create_directories(group);
        const TemplateTables tables = bench::twentyThousandTables();
        if (!writeTemplateFile(group / "dat_01.lay", tables).ok()) std::abort();
        RunObserver none;
        GenerationRun run(tables, none);
        if (!run.run(EnteredTexts{}, "dat_01.lay", group / "dat_01.dxf").written()) std::abort();
        fs::copy_file(group / "dat_01.dxf", group / "fldimage.dxf");
    }
};

struct Desk {
    Catalogue& cat;
    testing::RecordingMessages messages;
    testing::ScriptedSaveDialog dialog;
    ui::QtSettingsStore settings;
    std::unique_ptr<ui::Session> session;
    explicit Desk(Catalogue& c)
        : cat(c), settings(c.dir.filePath(QStringLiteral("settings.ini"))) {
        session = std::make_unique<ui::Session>(ui::SessionFolders{c.dir.path(), c.dir.path()}, messages, settings,
                                                dialog);
        session->setEndProgram([] {});
    }
    ~Desk() {
        session.reset();
        QCoreApplication::processEvents();
    }
    // The group chosen in the tree and the pattern in the list, then "つぎへ　 >>".
    void openPattern() {
        QTreeWidget* tree = session->frmOpen().tvTreeView;
        QTreeWidgetItem* kind = tree->topLevelItem(0)->child(0);  // type, "形式", group
        kind->setExpanded(true);
        tree->setCurrentItem(kind->child(0));
        QCoreApplication::processEvents();
        session->frmOpen().list1->setCurrentRow(0);
        QCoreApplication::processEvents();
        session->frmOpen().command1->click();
        QCoreApplication::processEvents();
    }
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

// From the windows' creation to the catalogue shown with its first preview drawn.
void BM_StartToCatalogue(benchmark::State& state) {
    Catalogue& cat = catalogue();
    for (auto _ : state) {
        auto desk = std::make_unique<Desk>(cat);
        desk->session->start();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!desk->session->frmOpen().isVisible()) state.SkipWithError("the catalogue is not shown");
        desk.reset();
        state.ResumeTiming();
    }
}

// "つぎへ　 >>" in the parameter window: the run, default.dxf written, read into the layout
// slot, measured, and the layout window shown and drawn.
void BM_NextToDrawnLayout20k(benchmark::State& state) {
    Desk desk(catalogue());
    desk.session->start();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        desk.openPattern();
        if (!desk.session->frmMain().isVisible()) {
            state.SkipWithError("the parameter window is not shown");
            break;
        }
        state.ResumeTiming();
        desk.session->frmMain().command1[1]->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!desk.session->frmView().isVisible() || !desk.messages.shown.empty()) {
            state.SkipWithError(desk.messages.shown.empty() ? "the layout window is not shown"
                                                            : desk.messages.shown.front().text.c_str());
            break;
        }
        desk.session->frmView().close();  // back to the catalogue
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(desk.session->store().slot(kLayoutSlot).elms.size());
}

}  // namespace

BENCHMARK(BM_StartToCatalogue)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NextToDrawnLayout20k)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
