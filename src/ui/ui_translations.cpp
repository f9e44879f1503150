// Loading qtbase_ja once for the whole application.
#include "ui/ui_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pendrake::ui {

bool installJapaneseTranslations() {
    static QTranslator* installed = nullptr;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // The default locale is set again on every call, before this check; only the first successful
    // load installs a translator, and later calls return true at once.
    if (installed) return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qt_ja is tried only when qtbase_ja is not found in the same folder; on failure `installed`
    // stays null, so a later call searches the folder again.
    if (!translator->load(QStringLiteral("qtbase_ja"), folder) && !translator->load(QStringLiteral("qt_ja"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

}  // namespace pendrake::ui
