// Recording fakes of the platform ports, so the core is tested without a display.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "port/message_port.h"
#include "port/save_dialog_port.h"
#include "port/settings_port.h"
#include "port/surface_port.h"

namespace pendrake::testing {

// One message as it was shown, kept so a test can check its text, its title and its set of
// buttons.
struct ShownMessage {
    std::string text, title;
    port::Buttons buttons;
};

// Records every message; answers from a queue, then with the first button of the set.
class RecordingMessages : public port::MessagePort {
public:
    std::vector<ShownMessage> shown;
    // Answers the test queues beforehand. Each shown message uses up one answer, in order.
    std::deque<port::Answer> answers;
    port::Answer show(const std::string& text, const std::string& title, port::Buttons buttons) override {
        // The message is recorded before the answer is chosen, so messages answered from the queue
        // are logged too.
        shown.push_back({text, title, buttons});
        if (!answers.empty()) {
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
        // With the queue empty, the answer is the first button of the set: Ok for Ok and OkCancel,
        // Yes for YesNo.
        switch (buttons) {
            case port::Buttons::Ok: return port::Answer::Ok;
            case port::Buttons::OkCancel: return port::Answer::Ok;
            case port::Buttons::YesNo: return port::Answer::Yes;
        }
        // Reached only for a Buttons value outside the three cases above.
        return port::Answer::Ok;
    }
};

// One drawing call. v holds the call's numbers in argument order, for example {x1, y1, x2, y2} for
// "line".
struct SurfaceCall {
    std::string op;  // "clear", "pixel", "line", "circle", "arc", "text"
    std::vector<double> v;
    port::Rgb colour;
    std::string text;
};

class RecordingSurface : public port::DrawingSurface {
public:
    // Width and height stay as given until resize; no drawing call changes them.
    RecordingSurface(int w, int h) : w_(w), h_(h) {}
    std::vector<SurfaceCall> calls;
    // Changes the reported size without recording a call.
    void resize(int w, int h) { w_ = w; h_ = h; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    void clear() override { calls.push_back({"clear", {}, {}, {}}); }
    void pixel(double x, double y, port::Rgb c) override { calls.push_back({"pixel", {x, y}, c, {}}); }
    void line(double x1, double y1, double x2, double y2, port::Rgb c) override {
        calls.push_back({"line", {x1, y1, x2, y2}, c, {}});
    }
    void circle(double cx, double cy, double r, port::Rgb c) override { calls.push_back({"circle", {cx, cy, r}, c, {}}); }
    void arc(double cx, double cy, double r, double a1, double a2, port::Rgb c) override {
        calls.push_back({"arc", {cx, cy, r, a1, a2}, c, {}});
    }
    void text(double x, double y, const std::string& s, int size, port::Rgb c) override {
        // The text's size is kept as the third number after x and y, and the string goes in the
        // text field.
        calls.push_back({"text", {x, y, double(size)}, c, s});
    }

private:
    int w_, h_;
};

class MemorySettings : public port::SettingsPort {
public:
    // Each key joins the section and the key with "/", so section "Catalogue" and key "o_width"
    // are stored as "Catalogue/o_width".
    std::map<std::string, std::string> values;  // "section/key" -> value
    std::string read(const std::string& s, const std::string& k, const std::string& fallback) const override {
        auto it = values.find(s + "/" + k);
        return it == values.end() ? fallback : it->second;
    }
    void write(const std::string& s, const std::string& k, const std::string& v) override { values[s + "/" + k] = v; }
};

class ScriptedSaveDialog : public port::SaveDialogPort {
public:
    // The same choice is returned for every ask until the test changes it.
    std::optional<port::SaveChoice> next;  // empty: the user cancels
    std::vector<port::SaveRequest> requests;
    std::optional<port::SaveChoice> askSavePath(const port::SaveRequest& r) override {
        // Every request is recorded, including those the empty choice cancels.
        requests.push_back(r);
        return next;
    }
};

}  // namespace pendrake::testing
