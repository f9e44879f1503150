// The Qt application of the window tests and the small catalogue they work on.
#include "ui_fixture.h"

#include "dxf/dxf_writer.h"
#include "pipeline/generation_run.h"
#include "pipeline/parameter_box.h"
#include "pipeline/template_file_writer.h"
#include "support/template_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "ui/ui_fonts.h"
#include "ui/ui_translations.h"

namespace pendrake::uitest {

namespace {

// One QApplication for the whole test program, on the offscreen platform unless told otherwise.
class QtEnvironment : public ::testing::Environment {
public:
    // Qt reads QT_QPA_PLATFORM when the QApplication is constructed, so every change to it has to
    // come before make_unique below; a platform set from outside, such as xcb under Xvfb, is left
    // as it is.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Offscreen, the screen is the one the window-manager run has (1280 x 1024 at 96 dpi),
        // so that both runs see the same free area; windows are fitted to it.
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
            // The file lives in screenConfig_, a member, so it still exists when the QApplication
            // below reads the platform string; if the temporary folder is invalid or the file will
            // not open, plain "offscreen" is kept with its own default screen.
            QFile config(screenConfig_.filePath(QStringLiteral("screen.json")));
            if (screenConfig_.isValid() && config.open(QIODevice::WriteOnly)) {
                config.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                             R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
                config.close();
                // The platform string becomes, for example,
                // "offscreen:configfile=/tmp/abc/screen.json".
                qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
            }
        }
        // Static because QApplication keeps references to argc and argv for as long as it lives;
        // locals would be gone once SetUp returns.
        static int argc = 1;
        static char name[] = "test_ui";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        // Tests close and hide windows all the time, and closing the last one would otherwise make
        // the application quit.
        QApplication::setQuitOnLastWindowClosed(false);
        ui::installGothicAppFont();
        // Font and translations are installed only once the QApplication exists, so every window
        // built by later tests gets them.
        ui::installJapaneseTranslations();
    }
    // Runs after the last test, once each Workbench has already destroyed its Session and windows.
    void TearDown() override { app_.reset(); }

private:
    QTemporaryDir screenConfig_;
    std::unique_ptr<QApplication> app_;
};

// Registered during static initialisation, before main runs the tests; googletest takes ownership
// of the environment object, and the variable exists only so that the call is made.
[[maybe_unused]] auto* const g_env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Rectangle A (group 1000), rectangle B 160 to the right (group 1100, a copy of A's rows),
// a circle of radius 10 at (310, 25) (group 1200).
TemplateTables platesTemplate() {
    // The parameter defaults 100 and 50 are the values the tests expect after "初期値に戻す" and in an
    // untouched second box.
    return pendrake::testing::tablesFromText(
        "[parameters]\n100\t幅\n50\t高さ\n"
        "[main]\n"
        "56\t0\t100\n"
        "58\t0\t0\t50\n"
        "54\t0\t100\n"
        "52\t0\t0\t50\n"
        "06\t0\t160\n"
        "p1\t00\t1\t4\n"
        "06\t0\t150\n"
        "p1\t00\t2\t1\n"
        "c8\t10\t0\t25\n");
}

// Row 2 goes up but names an x distance: the row check refuses it.
TemplateTables faultyTemplate() {
    return pendrake::testing::tablesFromText("[parameters]\n30\t長さ\n[main]\n56\t0\t30\n58\t0\t30\t30\n");
}

// Runs a copy of the template with its parameters' own values as the box texts and writes the
// drawing to path; ASSERT_TRUE only returns from this helper, while the calling test carries on
// with the failure recorded.
void writeDrawing(const TemplateTables& source, const QString& path) {
    TemplateTables tables = source;
    RunObserver quiet;
    GenerationRun run(tables, quiet);
    const EnteredTexts boxes = defaultBoxTexts(source);
    const RunResult r = run.run(boxes, "fixture", std::filesystem::path(path.toStdString()));
    ASSERT_TRUE(r.written()) << path.toStdString();
}

// One segment from (0,0) to (40,20) between the header and footer text, so that dat_03 has a
// drawing even though its template fails the row check.
void writeOneLine(const QString& path) {
    std::string text = dxfHeaderText();
    GenerationEntityWriter w(text);
    w.emitLine(0, 0, 40, 20, "3");
    text += dxfFooterText();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

// A one-byte file whose content does not matter; it sits beside the patterns as a file that is not
// a template.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

}  // namespace

// Patterns live under temp/板/角板: dat_01, the faulty dat_03 and an upper-case DAT_02.LAY; the empty
// folders, the deeper subfolder and the stray text files sit around them. A failed ASSERT stops
// only this function, so Workbench goes on with a partial catalogue.
void buildFixtureCatalogue(const QString& root) {
    const QString group = root + QStringLiteral("/temp/板/角板/");
    ASSERT_TRUE(QDir().mkpath(group));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/temp/板/未定義")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/temp/空の形式")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/temp/板/角板/deeper")));
    touch(root + QStringLiteral("/temp/readme.txt"));
    touch(root + QStringLiteral("/temp/板/note.txt"));
    touch(group + QStringLiteral("memo.txt"));
    ASSERT_TRUE(writeTemplateFile((group + QStringLiteral("dat_01.lay")).toStdString(), platesTemplate()).ok());
    ASSERT_TRUE(writeTemplateFile((group + QStringLiteral("dat_03.lay")).toStdString(), faultyTemplate()).ok());
    ASSERT_TRUE(writeTemplateFile((group + QStringLiteral("DAT_02.LAY")).toStdString(), platesTemplate()).ok());
    writeDrawing(platesTemplate(), group + QStringLiteral("dat_01.dxf"));
    writeDrawing(platesTemplate(), group + QStringLiteral("fldimage.dxf"));
    writeOneLine(group + QStringLiteral("dat_03.dxf"));
}

// Offscreen there is no window manager, so one pass of events is enough; otherwise 30 waits of 20
// ms, about 600 ms, let frames be placed and resized.
void settleFrames() {
    QCoreApplication::processEvents();
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return;
    for (int i = 0; i < 30; ++i) QTest::qWait(20);
}

// A press reports its button as both cause and held; a move reports no cause but the button held;
// a release reports the button as cause and nothing held.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPointF pos) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void drag(QWidget* w, Qt::MouseButton button, QPointF from, QPointF to) {
    mouse(w, QEvent::MouseButtonPress, button, from);
    // Four moves at quarter steps: from (0,0) to (40,20) they land at (10,5), (20,10), (30,15) and
    // (40,20), then the release comes at to.
    for (int k = 1; k <= 4; ++k) mouse(w, QEvent::MouseMove, button, from + (to - from) * (k / 4.0));
    mouse(w, QEvent::MouseButtonRelease, button, to);
}

// A file that will not open gives the default summary. Latin-1 maps each byte to one character, so
// names and numbers read the same whatever the text encoding, and the empty last piece left by a
// closing CRLF is dropped.
DxfSummary readDxfSummary(const QString& path) {
    DxfSummary s;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return s;
    const QString all = QString::fromLatin1(f.readAll());
    QStringList lines = all.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    s.startsWithHeader = lines.size() > 2 && lines[0].trimmed() == QStringLiteral("0") && lines[1] == QStringLiteral("SECTION");
    s.endsWithEof = !lines.isEmpty() && lines.back() == QStringLiteral("EOF");
    // indexOf gives -1 when there is no ENTITIES line, and the start >= 0 test then skips the
    // whole loop.
    int start = static_cast<int>(lines.indexOf(QStringLiteral("ENTITIES")));
    for (int i = start + 1; start >= 0 && i < lines.size(); ++i) {
        const QString& name = lines[i];
        if (name == QStringLiteral("CIRCLE")) ++s.circles;
        if (name == QStringLiteral("ARC")) ++s.arcs;
        if (name == QStringLiteral("POINT")) ++s.points;
        // For a LINE, code and value lines are read in pairs up to the next group code 0; setting
        // i to j lets ++i land on the next entity's name.
        if (name != QStringLiteral("LINE")) continue;
        Segment seg{};
        int j = i + 1;
        for (; j + 1 < lines.size() && lines[j].trimmed() != QStringLiteral("0"); j += 2) {
            const int code = lines[j].trimmed().toInt();
            const double v = lines[j + 1].trimmed().toDouble();
            if (code == 10) seg.x1 = v;
            if (code == 20) seg.y1 = v;
            if (code == 11) seg.x2 = v;
            if (code == 21) seg.y2 = v;
        }
        s.lines.push_back(seg);
        i = j;
    }
    return s;
}

// The parameters are taken by value so that b can be shrunk: each match is erased, so a repeated
// segment needs as many copies in b. Order and direction do not count: (0,0)-(1,1) matches
// (1,1)-(0,0) within 1e-6.
bool sameSegments(std::vector<Segment> a, std::vector<Segment> b) {
    if (a.size() != b.size()) return false;
    auto near = [](double p, double q) { return std::fabs(p - q) < 1e-6; };
    for (const Segment& s : a) {
        auto it = std::find_if(b.begin(), b.end(), [&](const Segment& t) {
            return (near(s.x1, t.x1) && near(s.y1, t.y1) && near(s.x2, t.x2) && near(s.y2, t.y2)) ||
                   (near(s.x1, t.x2) && near(s.y1, t.y2) && near(s.x2, t.x1) && near(s.y2, t.y1));
        });
        if (it == b.end()) return false;
        b.erase(it);
    }
    return true;
}

// The catalogue is built before the Session exists. With no file named, settings go to
// settings.ini inside the temporary folder; a named file lets several Workbenches share kept
// values in turn.
Workbench::Workbench(const QString& settingsFile) {
    buildFixtureCatalogue(dir.path());
    settings = std::make_unique<ui::QtSettingsStore>(settingsFile.isEmpty() ? dir.filePath(QStringLiteral("settings.ini"))
                                                                            : settingsFile);
    session = std::make_unique<ui::Session>(ui::SessionFolders{dir.path(), dir.path()}, messages, *settings, saveDialog);
    // Ending the program only counts calls in endCalls, so the test process keeps running.
    session->setEndProgram([this] { ++endCalls; });
    session->start();
}

// The Session and its windows go first, and pending events are handled while the folder and
// settings the windows used still exist.
Workbench::~Workbench() {
    session.reset();
    QCoreApplication::processEvents();
}

// Each step looks only among the previous node's children, or the top level at first; when several
// share a text the last wins, and a missing step fails the test and leaves before anything is
// chosen.
void Workbench::chooseNode(const QStringList& path) {
    QTreeWidget* tree = session->frmOpen().tvTreeView;
    QTreeWidgetItem* node = nullptr;
    for (const QString& text : path) {
        QTreeWidgetItem* next = nullptr;
        const int n = node ? node->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem* c = node ? node->child(i) : tree->topLevelItem(i);
            if (c->text(0) == text) next = c;
        }
        ASSERT_NE(next, nullptr) << text.toStdString();
        node = next;
    }
    if (node->parent()) node->parent()->setExpanded(true);
    tree->setCurrentItem(node);
}

// The text must match exactly one entry; pending events are handled so that the choice has reached
// the window before the test goes on.
void Workbench::choosePattern(const QString& text) {
    QListWidget* list = session->frmOpen().list1;
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->setCurrentRow(list->row(found.front()));
    QCoreApplication::processEvents();
}

}  // namespace pendrake::uitest
