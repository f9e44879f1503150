// Shift-JIS conversion through iconv; one converter per call keeps it free of shared state.
#include "base/sjis.h"

#include <cerrno>
#include <iconv.h>

namespace pendrake {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // Converts as much as it can; returns the number of input bytes that could not be
    // converted at the stop point (0 on success), leaving `in` at the failing byte.
    bool step(const char*& in, std::size_t& inLeft, std::string& out) {
        char buf[512];
        char* outPtr = buf;
        std::size_t outLeft = sizeof buf;
        char* inPtr = const_cast<char*>(in);
        const std::size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
        const int err = errno;
        out.append(buf, static_cast<std::size_t>(outPtr - buf));
        in = inPtr;
        if (r != static_cast<std::size_t>(-1)) return true;
        if (err == E2BIG) return true;
        return false;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string sjisToUtf8(std::string_view bytes) {
    Converter conv("UTF-8", "CP932");
    std::string out;
    if (!conv.ok()) return std::string(bytes);
    const char* in = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        if (!conv.step(in, left, out)) {
            out += "\xEF\xBF\xBD";
            ++in;
            --left;
        }
    }
    return out;
}

std::optional<std::string> utf8ToSjis(std::string_view utf8) {
    Converter conv("CP932", "UTF-8");
    if (!conv.ok()) return std::nullopt;
    std::string out;
    const char* in = utf8.data();
    std::size_t left = utf8.size();
    while (left > 0) {
        if (!conv.step(in, left, out)) return std::nullopt;
    }
    return out;
}

}  // namespace pendrake
