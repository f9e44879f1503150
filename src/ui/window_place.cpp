// Reading and writing the four window values, and putting a window's frame where they say.
#include "ui/window_place.h"

#include <QApplication>
#include <algorithm>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <cmath>

#include "ui/twips.h"

namespace pendrake::ui {

namespace {
// Frame margins last seen on any shown window; a window about to be shown for the first
// time gets the same frame from the same window manager.
QMargins g_margins;

double readNumber(const port::SettingsPort& s, const char* section, const char* key, double fallback) {
    const std::string text = s.read(section, key, "");
    bool ok = false;
    const double v = QString::fromStdString(text).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
}

// The frame of a shown window, as the window manager reported it; nothing while unknown.
std::optional<QMargins> shownMargins(const QWidget& w) {
    if (!w.isVisible() || !w.windowHandle()) return std::nullopt;
    const QMargins m = w.windowHandle()->frameMargins();
    if (m.isNull()) return std::nullopt;
    g_margins = m;
    return m;
}

QMargins bestMargins(const QWidget& w) {
    if (auto m = shownMargins(w)) return *m;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &w && other->isWindow() && shownMargins(*other)) break;
    return g_margins;
}

void applyOuter(QWidget& w, const QRect& outer, const QMargins& m) {
    const QRect inner = outer.marginsRemoved(m);
    w.setGeometry(inner.x(), inner.y(), std::max(1, inner.width()), std::max(1, inner.height()));
}

// Watches a freshly placed window until its frame is where it was asked to be. The size
// of the frame is only known once the window manager has framed the window (some
// milliseconds after the first showing), and window managers differ in whether a placed
// position means the frame or the inner area; the window is moved and sized by what is
// still off, a few times at most, and the watch ends after two seconds, so that a window
// moved by the user afterwards is never pulled back.
class FrameKeeper : public QObject {
public:
    static constexpr const char* kName = "pendrakeFrameKeeper";
    explicit FrameKeeper(QWidget& w) : QObject(&w), window_(&w) {
        setObjectName(QString::fromLatin1(kName));
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { check(); });
    }
    void stop() { timer_.stop(); }
    void watch(const QRect& outer) {
        outer_ = outer;
        corrections_ = 0;
        age_.start();
        timer_.start();
    }

private:
    void check() {
        if (!window_ || age_.elapsed() > 2000) {
            timer_.stop();
            return;
        }
        if (!shownMargins(*window_)) return;  // not framed yet, or a platform without frames
        const QRect frame = window_->frameGeometry();
        if (frame == outer_ || ++corrections_ > 3) {
            timer_.stop();
            return;
        }
        const QRect inner = window_->geometry();
        window_->setGeometry(QRect(inner.topLeft() + (outer_.topLeft() - frame.topLeft()),
                                   inner.size() + (outer_.size() - frame.size())));
    }

    QPointer<QWidget> window_;
    QRect outer_;
    int corrections_ = 0;
    QTimer timer_;
    QElapsedTimer age_;
};
}  // namespace

TwipsPlace readWindowPlace(const port::SettingsPort& s, const TwipsPlace& d) {
    return {readNumber(s, "Position", "z_xposition", d.left), readNumber(s, "Position", "z_yposition", d.top),
            readNumber(s, "Form", "z_width", d.width), readNumber(s, "Form", "z_height", d.height)};
}

bool hasSavedSize(const port::SettingsPort& s) {
    return readNumber(s, "Form", "z_width", -1) >= 0 && readNumber(s, "Form", "z_height", -1) >= 0;
}

std::string singleText(double value) {
    const float f = static_cast<float>(value);
    return QString::number(static_cast<double>(f), 'g', 7).toStdString();
}

void writeWindowPlace(port::SettingsPort& s, const TwipsPlace& p) {
    s.write("Position", "z_xposition", singleText(p.left));
    s.write("Position", "z_yposition", singleText(p.top));
    s.write("Form", "z_width", singleText(p.width));
    s.write("Form", "z_height", singleText(p.height));
}

std::optional<TwipsPlace> readCataloguePlace(const port::SettingsPort& s) {
    const TwipsPlace p{readNumber(s, "Catalogue", "o_xposition", 0), readNumber(s, "Catalogue", "o_yposition", 0),
                       readNumber(s, "Catalogue", "o_width", -1), readNumber(s, "Catalogue", "o_height", -1)};
    if (p.width <= 0 || p.height <= 0) return std::nullopt;
    return p;
}

void writeCataloguePlace(port::SettingsPort& s, const TwipsPlace& p) {
    s.write("Catalogue", "o_xposition", singleText(p.left));
    s.write("Catalogue", "o_yposition", singleText(p.top));
    s.write("Catalogue", "o_width", singleText(p.width));
    s.write("Catalogue", "o_height", singleText(p.height));
}

QRect outerRect(const QWidget& w) {
    if (w.isVisible()) {
        if (shownMargins(w) || !w.windowHandle()) return w.frameGeometry();
        return w.geometry().marginsAdded(g_margins);
    }
    return w.geometry().marginsAdded(bestMargins(w));
}

void placeOuterRect(QWidget& w, const QRect& outer) {
    applyOuter(w, outer, bestMargins(w));
    // FrameKeeper has no meta-object of its own, so it is found by its name.
    QObject* found = w.findChild<QObject*>(QString::fromLatin1(FrameKeeper::kName), Qt::FindDirectChildrenOnly);
    auto* keeper = static_cast<FrameKeeper*>(found);
    // Placed with the frame's true size, or on a platform that frames at once: done.
    if (shownMargins(w) || QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        if (keeper) keeper->stop();
        return;
    }
    if (!keeper) keeper = new FrameKeeper(w);
    keeper->watch(outer);
}

TwipsPlace windowPlace(const QWidget& w) {
    const QRect r = outerRect(w);
    return {pxToTwips(r.x()), pxToTwips(r.y()), pxToTwips(r.width()), pxToTwips(r.height())};
}

void placeWindow(QWidget& w, const TwipsPlace& p) {
    placeOuterRect(w, QRect(twipsToPx(p.left), twipsToPx(p.top), std::max(1, twipsToPx(p.width)),
                            std::max(1, twipsToPx(p.height))));
}

bool fitsTheScreens(const TwipsPlace& p) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return true;
    QRect desk;
    for (const QScreen* screen : screens) desk |= screen->geometry();
    // In twips, as doubles: a value of 1e300 must be judged before it becomes pixels.
    const double left = pxToTwips(desk.x()), top = pxToTwips(desk.y());
    const double width = pxToTwips(desk.width()), height = pxToTwips(desk.height());
    // Up to twice the screens: a window the user made larger than a screen, or saved on a
    // larger one, still opens as saved (and is then fitted onto its screen); sizes beyond
    // that are no window anyone made.
    const bool sizeFits = p.width >= 0 && p.height >= 0 && p.width <= 2 * width && p.height <= 2 * height;
    const bool onDesk = p.left < left + width && p.left + p.width > left && p.top < top + height &&
                        p.top + p.height > top;
    return sizeFits && onDesk;
}

TwipsPlace fitInto(const TwipsPlace& p, const QRect& free) {
    TwipsPlace q = p;
    const double left = pxToTwips(free.x()), top = pxToTwips(free.y());
    const double right = pxToTwips(free.x() + free.width()), bottom = pxToTwips(free.y() + free.height());
    q.width = std::min(q.width, right - left);
    q.height = std::min(q.height, bottom - top);
    if (q.left + q.width > right) q.left = right - q.width;
    if (q.top + q.height > bottom) q.top = bottom - q.height;
    q.left = std::max(q.left, left);
    q.top = std::max(q.top, top);
    return q;
}

TwipsPlace fitOnScreen(const TwipsPlace& p) {
    const QPoint middle(twipsToPx(p.left + p.width / 2), twipsToPx(p.top + p.height / 2));
    const QScreen* screen = QGuiApplication::screenAt(middle);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return p;
    return fitInto(p, screen->availableGeometry());
}

}  // namespace pendrake::ui
