// Picks the installed family for the windows' "ＭＳ Ｐゴシック".
#include "ui/ui_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace pendrake::ui {

QString gothicFamily() {
    // Worked out once on the first call; a font installed later is not seen.
    static const QString chosen = [] {
        // Proportional gothics first, as the designed font is proportional.
        const QStringList wanted = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                    QStringLiteral("IPAPGothic"),     QStringLiteral("IPAGothic"),
                                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                                    QStringLiteral("TakaoPGothic"),   QStringLiteral("VL PGothic"),
                                    QStringLiteral("Droid Sans Fallback")};
        const QStringList installed = QFontDatabase::families();
        // The wanted list's order wins over the database's; the match ignores case and returns the
        // installed spelling.
        for (const QString& w : wanted)
            for (const QString& f : installed)
                if (f.compare(w, Qt::CaseInsensitive) == 0) return f;
        // Failing every wanted name, the first installed family that can write Japanese.
        for (const QString& f : installed)
            if (QFontDatabase::writingSystems(f).contains(QFontDatabase::Japanese)) return f;
        // No Japanese family found: the designed name itself is asked for.
        return QStringLiteral("ＭＳ Ｐゴシック");
    }();
    return chosen;
}

QFont gothicFont(double pointSize) {
    QFont f(gothicFamily());
    f.setPointSizeF(pointSize);
    return f;
}

// Needs the application object to exist first, since the font database is read through it.
void installGothicAppFont() { QApplication::setFont(gothicFont(9)); }

}  // namespace pendrake::ui
