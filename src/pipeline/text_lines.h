// The lines of a text that people edit, as their editors show them: ended by LF, CR LF or a lone CR.
#pragma once

#include <cstddef>
#include <string_view>

namespace pendrake {

// A text saved with CR line ends only (old Mac editors) is as many lines as with LF ends,
// never one line that a leading "#" would turn wholly into a comment. A line end at the
// very end opens no further line.
class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}
    // The next line without its end; false after the last one.
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        pos_ = end < text_.size() ? end + 1 : end;
        if (end < text_.size() && text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++number_;
        return true;
    }
    int number() const { return number_; }  // of the line last returned, from 1

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

}  // namespace pendrake
