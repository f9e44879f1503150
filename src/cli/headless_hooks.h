// View hooks of the command line: no windows; the layout's labels are kept to be printed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "view/view_hooks.h"

namespace pendrake::cli {

// The drawing only records geometry (no surface).
class HeadlessHooks : public ViewHooks {
public:
    std::map<std::string, std::string, std::less<>> labels;
    void showWindow(ViewWindow) override {}
    void hideWindow(ViewWindow) override {}
    port::DrawingSurface* surfaceOf(int) override { return nullptr; }
    void setLayoutLabel(std::string_view name, const std::string& text) override {
        labels[std::string(name)] = text;
    }
    void showProgress(int, int) override {}
    void setProgress(int) override {}
    void hideProgress() override {}
    std::string label(const char* name) const {
        auto it = labels.find(name);
        return it == labels.end() ? std::string() : it->second;
    }
};

}  // namespace pendrake::cli
