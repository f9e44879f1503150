// Shared pieces of the window tests: the Qt application, a small catalogue, mouse and DXF helpers.
#pragma once

// Core and test-support headers before any Qt header (a store member is named like a Qt keyword).
#include "support/fake_ports.h"
#include "ui/session.h"
#include "ui/qt_ports.h"

#include <QDir>
#include <QEvent>
#include <QPointF>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

namespace pendrake::uitest {

// Builds <root>/temp/ with:
//   板/角板/     fldimage.dxf, dat_01 (two rectangles and a circle in three groups),
//                dat_03 (a row the check refuses), DAT_02.LAY (upper case), memo.txt
//   板/未定義/   a group without fldimage.dxf
//   空の形式/    a type without groups
//   readme.txt   a file among the types
// dat_01 has the parameters 幅 100 and 高さ 50; its drawing spans 320 x 50 at the defaults.
void buildFixtureCatalogue(const QString& root);

// Under a window manager a window's frame and size arrive some milliseconds after a
// change; waits for them there. Offscreen there is nothing to wait for.
void settleFrames();

// Sends a mouse event to a widget at a position in its own pixels.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPointF pos);
// Press at `from`, a few moves towards `to`, release at `to`.
void drag(QWidget* w, Qt::MouseButton button, QPointF from, QPointF to);

struct Segment {
    double x1, y1, x2, y2;
};
struct DxfSummary {
    std::vector<Segment> lines;
    int circles = 0, arcs = 0, points = 0;
    bool startsWithHeader = false, endsWithEof = false;
};
DxfSummary readDxfSummary(const QString& path);
// True when both hold the same segments in any order and direction, within 1e-6.
bool sameSegments(std::vector<Segment> a, std::vector<Segment> b);

// A session over the fixture catalogue with recording ports and an ini settings file.
struct Workbench {
    explicit Workbench(const QString& settingsFile = {});
    ~Workbench();
    QTemporaryDir dir;
    testing::RecordingMessages messages;
    testing::ScriptedSaveDialog saveDialog;
    std::unique_ptr<ui::QtSettingsStore> settings;
    std::unique_ptr<ui::Session> session;
    int endCalls = 0;

    QString app() const { return dir.path(); }
    // Chooses a node by its path of texts, e.g. {"板", "形式", "角板"}.
    void chooseNode(const QStringList& path);
    // Chooses a line of the pattern list by its text and lets the choice run.
    void choosePattern(const QString& text);
};

}  // namespace pendrake::uitest
