// The platform ports of the core, made of Qt: message boxes, settings store, save dialog.
#pragma once

#include <QSettings>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "port/message_port.h"
#include "port/save_dialog_port.h"
#include "port/settings_port.h"

namespace pendrake::ui {

// A modal QMessageBox with the title, the text and the buttons asked for, over the window
// that is active at that moment.
class QtMessageBox : public port::MessagePort {
public:
    port::Answer show(const std::string& text, const std::string& title, port::Buttons buttons) override;
};

// QSettings under the application name "Pendrake"; sections are groups. Values are
// strings, so what is written is read back unchanged.
class QtSettingsStore : public port::SettingsPort {
public:
    QtSettingsStore();                          // the user's own store
    explicit QtSettingsStore(const QString& iniFile);  // a file of its own, for tests
    std::string read(const std::string& section, const std::string& key,
                     const std::string& fallback) const override;
    void write(const std::string& section, const std::string& key, const std::string& value) override;

private:
    std::unique_ptr<QSettings> settings_;
};

// QFileDialog as a save dialog. It neither adds an extension nor asks about existing
// files: the caller asks that itself.
class QtSaveDialog : public port::SaveDialogPort {
public:
    // The owner window of the dialog, asked for at each showing.
    explicit QtSaveDialog(std::function<QWidget*()> owner = {}) : owner_(std::move(owner)) {}
    std::optional<port::SaveChoice> askSavePath(const port::SaveRequest& request) override;

private:
    std::function<QWidget*()> owner_;
};

}  // namespace pendrake::ui
