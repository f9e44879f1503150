// The small parts under the windows: folders, number boxes, help, the picture, the message box.
#include "ui_fixture.h"

#include <cmath>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/elements.h"
#include "ui/app_folder.h"
#include "ui/cut_stats_tip.h"
#include "ui/fit_label.h"
#include "ui/help_window.h"
#include "ui/number_box.h"
#include "ui/picture_box.h"
#include "ui/qt_ports.h"
#include "ui/ui_translations.h"

namespace pendrake::uitest {
namespace {

TEST(AppFolder, OptionThenVariableThenExecutableFolder) {
    const QString exe = QStringLiteral("/opt/pendrake/bin");
    struct Case {
        QStringList args;
        QString home;
        QString expected;
        const char* why;
    };
    const Case cases[] = {
        {{"pendrake", "--app-dir", "/data/pd/"}, "/home/pd", "/data/pd", "the option wins, final slash dropped"},
        {{"pendrake", "--app-dir=/data/x/../pd"}, "", "/data/pd", "the = form, cleaned"},
        {{"pendrake"}, "/home/pd", "/home/pd", "the variable when no option"},
        {{"pendrake"}, "", "/opt/pendrake/bin", "the executable's folder last"},
        {{"pendrake", "--app-dir"}, "", "/opt/pendrake/bin", "an option without value is ignored"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::resolveAppFolder(c.args, c.home, exe), c.expected) << c.why;
}

// Installed under a prefix, the program finds the catalogue in <prefix>/share/pendrake;
// run from the build folder, beside itself.
TEST(AppFolder, InstalledProgramFindsItsSharedCatalogue) {
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    EXPECT_EQ(ui::installedDataFolder(bin), QString());  // nothing installed yet
    ASSERT_TRUE(QDir().mkpath(prefix.filePath(QStringLiteral("share/pendrake/temp"))));
    EXPECT_EQ(ui::installedDataFolder(bin), prefix.filePath(QStringLiteral("share/pendrake")));
    ASSERT_TRUE(QDir().mkpath(bin + QStringLiteral("/temp")));
    EXPECT_EQ(ui::installedDataFolder(bin), QString());  // a catalogue beside the program wins
    // The installed program's default.dxf goes to the user's folder even when the shared
    // folder could be written (as root).
    QTemporaryDir user;
    EXPECT_EQ(ui::outputFolderFor(QString(), user.filePath(QStringLiteral("d"))), user.filePath(QStringLiteral("d")));
}

TEST(AppFolder, DefaultDxfGoesToTheUserFolderWhenTheAppFolderIsNotWritable) {
    QTemporaryDir user;
    const QString userData = user.filePath(QStringLiteral("share/Pendrake"));
    QTemporaryDir app;
    EXPECT_EQ(ui::outputFolderFor(app.path(), userData), app.path());
    EXPECT_FALSE(QDir(userData).exists());  // not made when not needed
    // /proc takes no new files, whoever runs the test.
    EXPECT_FALSE(ui::folderIsWritable(QStringLiteral("/proc")));
    EXPECT_EQ(ui::outputFolderFor(QStringLiteral("/proc"), userData), userData);
    EXPECT_TRUE(QDir(userData).exists());
    EXPECT_TRUE(QDir(app.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());  // the probe is gone
}

// As the superuser every folder takes a file, but the writer of default.dxf refuses one
// marked read-only: the choice follows the writer, so the runs do not all fail.
TEST(AppFolder, AFolderMarkedReadOnlyIsNotChosenWhoeverRunsTheProgram) {
    QTemporaryDir user;
    const QString userData = user.filePath(QStringLiteral("share/Pendrake"));
    QTemporaryDir app;
    ASSERT_TRUE(QFile::setPermissions(app.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    EXPECT_FALSE(ui::folderIsWritable(app.path()));
    EXPECT_EQ(ui::outputFolderChoice(app.path(), userData), userData);
    EXPECT_FALSE(QDir(userData).exists());  // the choice alone makes nothing
    EXPECT_EQ(ui::outputFolderFor(app.path(), userData), userData);
    EXPECT_TRUE(QDir(userData).exists());
    QFile::setPermissions(app.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QDir(app.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(AppFolder, ARelativeXdgDataHomeIsIgnored) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    struct Case { const char* value; bool kept; };
    for (const Case c : {Case{"relative/share", false}, Case{"./share", false}, Case{"/abs/share", true}}) {
        qputenv("XDG_DATA_HOME", c.value);
        ui::ignoreRelativeXdgDataHome();
        EXPECT_EQ(qEnvironmentVariableIsSet("XDG_DATA_HOME"), c.kept) << c.value;
    }
    if (wasSet) qputenv("XDG_DATA_HOME", saved);
    else qunsetenv("XDG_DATA_HOME");
}

TEST(NumberBox, FullWidthNumberCharactersBecomeAscii) {
    ui::NumberBox box;
    struct Case {
        QString typed;
        QString shown;
        const char* why;
    };
    const Case cases[] = {
        {QStringLiteral("－１２．５"), QStringLiteral("-12.5"), "sign, digits and point"},
        {QStringLiteral("＋０"), QStringLiteral("+0"), "a plus sign"},
        {QStringLiteral("１２ａ"), QStringLiteral("12ａ"), "only number characters"},
        {QStringLiteral(" 7"), QStringLiteral(" 7"), "blanks stay, as typed"},
    };
    for (const auto& c : cases) {
        box.setText(c.typed);
        box.setCursorPosition(1);
        Q_EMIT box.textEdited(c.typed);  // as the user's typing reports it
        EXPECT_EQ(box.text(), c.shown) << c.why;
        EXPECT_EQ(box.cursorPosition(), 1) << c.why;
    }
    EXPECT_TRUE(box.inputMethodHints() & Qt::ImhPreferLatin);
    EXPECT_TRUE(box.inputMethodHints() & Qt::ImhFormattedNumbersOnly);
    box.setText(QStringLiteral("１"));  // set by the program: left alone
    EXPECT_EQ(box.text(), QStringLiteral("１"));
}

TEST(Help, CompiledHelpWithAViewerElseTheGuide) {
    QTemporaryDir dir;
    const QString chm = dir.filePath(QStringLiteral("help_d.chm"));
    ui::HelpOpener help;
    QStringList started;
    help.setStarter([&](const QString& program, const QStringList& args) {
        started << program << args;
        return true;
    });
    help.setViewerFinder([] { return QStringLiteral("/usr/bin/xchm"); });

    // No help file: the guide shows, with its pictures.
    EXPECT_FALSE(help.open(chm, nullptr));
    EXPECT_TRUE(started.isEmpty());
    ASSERT_TRUE(help.guide()->isVisible());
    const QString text = help.guide()->browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("つぎへ　 >>")));
    EXPECT_TRUE(text.contains(QStringLiteral("トリミング")));
    // The guide speaks of the program as it is: every feature by the words the windows use.
    for (const char* words : {"ライブ表示", "初期値に戻す", "Enter", "切断用 DXF R2000", "SVG", "曲げ線", "BEND",
                              "入力エラー", "計算できません。", "読み込みエラー", "空欄のままでは図形を描けません。",
                              "Ctrl+Z", "Ctrl+Y", "ホイール", "注文", "pendrake-cli order"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
    EXPECT_FALSE(text.contains(QStringLiteral("+ マーク")));
    EXPECT_FALSE(help.guide()->browser()->document()->resource(QTextDocument::ImageResource,
                                                                  QUrl(QStringLiteral("qrc:/help/flow.png"))).isNull());
    help.guide()->hide();

    QFile f(chm);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(help.open(chm, nullptr));
    EXPECT_EQ(started, (QStringList{QStringLiteral("/usr/bin/xchm"), chm}));
    EXPECT_FALSE(help.guide()->isVisible());

    // A file but no viewer: the guide again.
    help.setViewerFinder([] { return QString(); });
    EXPECT_FALSE(help.open(chm, nullptr));
    EXPECT_TRUE(help.guide()->isVisible());
    help.guide()->hide();
}

TEST(PictureBox, KeepsWhatWasDrawnOnceAndClears) {
    ui::PictureBox pic;
    pic.resize(100, 80);
    const port::Rgb red{255, 0, 0};
    pic.line(10, 10, 90, 10, red);
    pic.line(10, 10, 90, 10, red);  // the views draw again over themselves while a band moves
    pic.circle(50, 40, 20, port::Rgb{0, 0, 255});
    pic.text(5, 60, "dat01", 8, port::Rgb{});
    EXPECT_EQ(pic.stepCount(), 3u);
    EXPECT_EQ(pic.drawnTexts(), QStringList{QStringLiteral("dat01")});
    const QImage img = pic.snapshot();
    EXPECT_EQ(img.pixelColor(50, 10), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(50, 20), QColor(0, 0, 255));  // top of the circle
    EXPECT_EQ(img.pixelColor(50, 40), QColor(Qt::white));
    pic.clear();
    EXPECT_EQ(pic.stepCount(), 0u);
    EXPECT_EQ(pic.snapshot().pixelColor(50, 10), QColor(Qt::white));
}

TEST(PictureBox, ArcsRunCounterClockwiseThroughZeroWhenTheStartLiesBeyondTheEnd) {
    ui::PictureBox pic;
    pic.resize(100, 100);
    const double deg = 3.14159265358979 / 180;
    pic.arc(50, 50, 30, 350 * deg, 10 * deg, port::Rgb{255, 0, 0});  // from 350° to 10° through 0°
    const QImage img = pic.snapshot();
    EXPECT_EQ(img.pixelColor(80, 50), QColor(255, 0, 0));   // on the right, at 0°
    EXPECT_EQ(img.pixelColor(20, 50), QColor(Qt::white));   // not on the left
    EXPECT_EQ(img.pixelColor(50, 20), QColor(Qt::white));   // not at the top
}

TEST(QtMessageBox, ShowsTitleTextAndButtonsAndReportsTheAnswer) {
    ui::QtMessageBox box;
    QString seenTitle, seenText;
    QStringList seenButtons;
    auto answerWith = [&](const QString& buttonText) {
        QTimer::singleShot(0, [&, buttonText] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* mb = qobject_cast<QMessageBox*>(w);
                if (!mb || !mb->isVisible()) continue;
                seenTitle = mb->windowTitle();
                seenText = mb->text();
                seenButtons.clear();
                for (QAbstractButton* b : mb->buttons()) seenButtons << b->text();
                for (QAbstractButton* b : mb->buttons())
                    if (b->text() == buttonText) b->click();
            }
        });
    };
    answerWith(QStringLiteral("キャンセル"));
    EXPECT_EQ(box.show("終了しますか？", "確認", port::Buttons::OkCancel), port::Answer::Cancel);
    EXPECT_EQ(seenTitle, QStringLiteral("確認"));
    EXPECT_EQ(seenText, QStringLiteral("終了しますか？"));
    EXPECT_EQ(seenButtons.size(), 2);

    int boxWidth = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w) && w->isVisible()) boxWidth = w->width();
    });
    answerWith(QStringLiteral("はい(&Y)"));
    EXPECT_EQ(box.show("上書きしますか？", "同じファイルがあります。", port::Buttons::YesNo), port::Answer::Yes);
    // Wide enough for its title beside the title bar's buttons, so the title is not cut.
    EXPECT_GE(boxWidth, QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("同じファイルがあります。")) + 120);

    answerWith(QStringLiteral("OK"));
    EXPECT_EQ(box.show("一行目\r\n　　二行目", "読み込みエラー", port::Buttons::Ok), port::Answer::Ok);
    EXPECT_EQ(seenText, QStringLiteral("一行目\n　　二行目"));
    EXPECT_EQ(seenButtons, QStringList{QStringLiteral("OK")});
}

// The value labels of the layout window are 76 pixels wide; sizes up to 15 digits must
// stay readable in them rather than lose their leading digits.
TEST(FitLabel, LongValuesShrinkThenElideAndKeepTheWholeTextAsTooltip) {
    QLabel label;
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.setGeometry(0, 0, 76, 17);
    const double base = label.font().pointSizeF();
    auto fits = [&label] { return label.fontMetrics().horizontalAdvance(label.text()) <= label.width(); };
    struct Case {
        const char* text;
        bool smaller, elided;
    } cases[] = {
        {"50 ミリ", false, false},               // fits as it is: no tooltip
        {"1000000000 ミリ", true, false},        // 1E9 mm: drawn smaller, whole
        {"123456789012345678901234567890 ミリ", true, true},  // beyond any font: shortened in the middle
        {"100 ミリ", false, false},              // back to the normal size after a long one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        ui::setFittedText(label, text);
        EXPECT_TRUE(fits());
        EXPECT_EQ(label.font().pointSizeF() < base, c.smaller);
        EXPECT_EQ(label.text() != text, c.elided);
        EXPECT_EQ(label.toolTip(), c.smaller || c.elided ? text : QString());
        if (c.elided) {
            EXPECT_TRUE(label.text().endsWith(QStringLiteral("ミリ")));
        }
    }
}

// The standard dialogs speak Japanese: the toolkit's own translations are loaded.
TEST(Translations, StandardDialogsAndButtonsAreJapanese) {
    ASSERT_TRUE(ui::installJapaneseTranslations()) << "qt6-translations-l10n is not installed";
    struct Case {
        const char* context;
        const char* english;
    } cases[] = {{"QFileDialog", "Save As"}, {"QFileDialog", "Look in:"}, {"QPlatformTheme", "Cancel"},
                 {"QPlatformTheme", "Save"}, {"QFileDialog", "File &name:"}};
    for (const Case& c : cases) {
        const QString shown = QCoreApplication::translate(c.context, c.english);
        EXPECT_NE(shown, QString::fromLatin1(c.english)) << c.context << " " << c.english;
    }
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(b->text().contains(QStringLiteral("Cancel"))) << b->text().toStdString();
}

TEST(QtSettingsStore, ReadsBackWhatWasWrittenUnderSectionAndKey) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    {
        ui::QtSettingsStore s(ini);
        EXPECT_EQ(s.read("Folder", "save_Drive", "fallback"), "fallback");
        s.write("Folder", "save_Drive", "/home/作業/");
        s.write("Position", "z_xposition", "3180");
    }
    ui::QtSettingsStore again(ini);
    EXPECT_EQ(again.read("Folder", "save_Drive", ""), "/home/作業/");
    EXPECT_EQ(again.read("Position", "z_xposition", ""), "3180");
    EXPECT_EQ(again.read("Position", "z_yposition", "x"), "x");
}

}  // namespace
}  // namespace pendrake::uitest

TEST(CutStatsTip, CountsPiercesOpenChainsAndLength) {
    using namespace pendrake;
    ViewSlot layout;
    layout.elms.resize(1);  // the reference point
    auto line = [&](double x1, double y1, double x2, double y2) {
        layout.elms.push_back(pendrake::testing::lineElm(x1, y1, x2, y2));
    };
    line(0, 0, 10, 0), line(10, 0, 10, 10), line(10, 10, 0, 10), line(0, 10, 0, 0);  // closed square
    line(20, 0, 30, 0);                                                             // open
    layout.elms.push_back(pendrake::testing::circleElm(5, 5, 1));
    EXPECT_EQ(ui::cutStatsText(layout).toStdString(),
              "切断: 閉じた輪郭 2 個 (ピアス) , 開いた線 1 個 , 56.28 ミリ");
}
