// Qt message boxes, settings and save dialog behind the core's ports.
#include "ui/qt_ports.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QSpacerItem>
#include <QMessageBox>
#include <QPushButton>

namespace pendrake::ui {

namespace {
// A message box is as wide as its text, and a window manager cuts a longer title
// ("同じフ… ます。"); a spacer in the box's own grid makes room for the title beside
// the title bar's icon and buttons.
void keepTitleWhole(QMessageBox& box) {
    // Only a box laid out by a QGridLayout is widened; any other layout leaves it as it is.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    // The MDI title bar font, in bold, stands for the title bar's font when measuring the title.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int title = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle());
    const int room = title + 160;  // icon, buttons and padding of a typical title bar
    // A zero-height spacer in a new row across every column forces the box at least that wide.
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
}  // namespace

port::Answer QtMessageBox::show(const std::string& text, const std::string& title, port::Buttons buttons) {
    QString body = QString::fromStdString(text);
    // Windows line ends become single newlines so each break shows once.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(body);
    // Only a plain OK box shows the warning icon; the others ask a question.
    box.setIcon(buttons == port::Buttons::Ok ? QMessageBox::Warning : QMessageBox::Question);
    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    switch (buttons) {
        case port::Buttons::Ok: ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole); break;
        case port::Buttons::OkCancel:
            ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
            break;
        case port::Buttons::YesNo:
            yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
            break;
    }
    // OK or Yes is the default button; Escape chooses Cancel or No, while a plain OK box gets no
    // escape button.
    box.setDefaultButton(qobject_cast<QPushButton*>(ok ? ok : yes));
    if (cancel) box.setEscapeButton(cancel);
    if (no) box.setEscapeButton(no);
    keepTitleWhole(box);
    box.exec();
    // A box closed without a button gives a null clickedButton: for Yes/No anything but Yes counts
    // as No, for OK/Cancel anything but OK as Cancel, and a plain OK box always answers OK.
    QAbstractButton* clicked = box.clickedButton();
    if (buttons == port::Buttons::YesNo) return clicked == yes ? port::Answer::Yes : port::Answer::No;
    if (buttons == port::Buttons::OkCancel) return clicked == ok ? port::Answer::Ok : port::Answer::Cancel;
    return port::Answer::Ok;
}

// The platform's native store for this user, under the organisation and application "Pendrake".
QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Pendrake"), QStringLiteral("Pendrake"))) {}

// The same store kept in the given INI file instead.
QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

// The section becomes a QSettings group: "section/key". A key never written yields the fallback;
// any stored value is read back as text.
std::string QtSettingsStore::read(const std::string& section, const std::string& key,
                                  const std::string& fallback) const {
    const QString path = QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
    const QVariant v = settings_->value(path);
    if (!v.isValid()) return fallback;
    return v.toString().toStdString();
}

void QtSettingsStore::write(const std::string& section, const std::string& key, const std::string& value) {
    settings_->setValue(QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key),
                        QString::fromStdString(value));
    // Syncing after every write puts each value in the store at once.
    settings_->sync();
}

std::optional<port::SaveChoice> QtSaveDialog::askSavePath(const port::SaveRequest& request) {
    // The owner callback, when given, chooses the dialog's parent; otherwise the active window.
    QFileDialog dialog(owner_ ? owner_() : QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog never asks whether to replace an existing file; that is left to the caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QStringList filters;
    for (const std::string& f : request.filters) filters << QString::fromStdString(f);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    // A filter index beyond the list is ignored and the first filter stays selected.
    if (request.filterIndex < static_cast<std::size_t>(filters.size()))
        dialog.selectNameFilter(filters[static_cast<qsizetype>(request.filterIndex)]);
    if (!request.initialDir.empty()) dialog.setDirectory(QString::fromStdString(request.initialDir));
    if (!request.suggestedName.empty()) dialog.selectFile(QString::fromStdString(request.suggestedName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // Cancelling, or accepting without a file, yields no choice.
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    port::SaveChoice choice;
    choice.path = chosen.front().toStdString();
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    // A selected filter not found in the list reports index 0.
    choice.filterIndex = index < 0 ? 0 : static_cast<std::size_t>(index);
    return choice;
}

}  // namespace pendrake::ui
