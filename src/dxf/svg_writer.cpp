// Writing the SVG picture: y turned over while writing, so no transform is needed by its readers.
#include "dxf/svg_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/line_colours.h"
#include "model/line_roles.h"
#include "model/round_contour.h"

namespace pendrake {

port::Rgb svgStrokeColour(int colorNo) { return lineColour(colorNo); }

namespace {

// At most six decimals (a nanometre), no trailing zeros, no "-0".
std::string num(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    if (ec != std::errc()) return "0";
    std::string_view s(buf, static_cast<std::size_t>(end - buf));
    while (!s.empty() && s.back() == '0') s.remove_suffix(1);
    if (!s.empty() && s.back() == '.') s.remove_suffix(1);
    if (s == "-0" || s.empty()) return "0";
    return std::string(s);
}

std::string hexColour(port::Rgb c) {
    static const char* digits = "0123456789abcdef";
    std::string s = "#";
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

// Length of the UTF-8 sequence that starts text[i], or 0 when it is not a valid one.
std::size_t utf8Sequence(std::string_view text, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = b(i);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
    else return 0;
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Text content for XML: markup characters escaped, characters XML cannot hold (control
// characters, broken UTF-8) replaced by U+FFFD, so the document always stays well-formed.
std::string xmlText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t n = utf8Sequence(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (n == 1) {
            switch (c) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                case '\'': out += "&apos;"; break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                        out += "\xEF\xBF\xBD";
                    } else {
                        out += c;
                    }
            }
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

// Page coordinates: the drawing's lowest left point `margin` in from the page's lower left corner.
class Picture {
public:
    Picture(const CutExtents& ext, double margin)
        : left_((ext.empty ? 0 : ext.minX) - margin), top_((ext.empty ? 0 : ext.maxY) + margin) {}

    std::string x(double v) const { return num(v - left_); }
    std::string y(double v) const { return num(top_ - v); }
    std::string at(CutPoint p) const { return x(p.x) + " " + y(p.y); }

private:
    double left_, top_;
};

// The role as a class (the layer name of the R2000 file), then the stroke.
std::string strokeAttributes(const Contour& c, double strokeWidth) {
    return std::string(" class=\"") + roleLayerName(c.role) + "\" fill=\"none\" stroke=\"" + hexColour(svgStrokeColour(c.colorNo)) + "\" stroke-width=\"" +
           num(strokeWidth) + "\"";
}

// An arc piece of at most a half turn as an A command. The radius is taken from the chord
// and the turn, so that it fits the joint points exactly; the drawing's counter-clockwise
// turns clockwise on the page's downward y, hence the sweep flag 0 for it.
std::string arcCommand(const CutSegment& piece, const Picture& pic) {
    const double chord = std::hypot(piece.end.x - piece.start.x, piece.end.y - piece.start.y);
    const double half = std::fabs(piece.sweep) / 2.0;
    const double s = std::sin(half);
    const double r = s > 0 ? chord / (2.0 * s) : piece.radius;
    const int largeArc = std::fabs(piece.sweep) > kPi ? 1 : 0;
    const int sweepFlag = piece.sweep > 0 ? 0 : 1;
    return " A " + num(r) + " " + num(r) + " 0 " + std::to_string(largeArc) + " " + std::to_string(sweepFlag) + " " +
           pic.at(piece.end);
}

std::string pathData(const Contour& c, const Picture& pic) {
    std::string d = "M " + pic.at(c.segments.front().start);
    for (const CutSegment& s : c.segments) {
        for (const CutSegment& piece : halfTurnPieces(s)) {
            d += piece.isArc ? arcCommand(piece, pic) : " L " + pic.at(piece.end);
        }
    }
    if (c.closed) d += " Z";
    return d;
}

}  // namespace

std::string svgText(const ContourSet& contours, const SvgOptions& options) {
    std::string text;
    writeSvg(contours, options, [&text](std::string_view piece) {
        text.append(piece);
        return true;
    });
    return text;
}

bool writeSvg(const ContourSet& contours, const SvgOptions& options,
              const std::function<bool(std::string_view piece)>& sink) {
    constexpr std::size_t kPiece = std::size_t{1} << 16;
    const CutExtents& ext = contours.extents;
    const double stroke = std::isfinite(options.strokeWidth) && options.strokeWidth > 0 ? options.strokeWidth : 0.1;
    // Half a stroke to spare on every side, so that the outermost lines are drawn whole.
    const double margin = ext.empty ? 0 : stroke / 2;
    const double width = ext.empty ? 0 : ext.maxX - ext.minX + 2 * margin;
    const double height = ext.empty ? 0 : ext.maxY - ext.minY + 2 * margin;
    const Picture pic(ext, margin);

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(width) + "mm\" height=\"" +
           num(height) + "mm\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\">\n";
    if (!options.title.empty()) out += "<title>" + xmlText(options.title) + "</title>\n";
    for (const Contour& c : contours.contours) {
        if (const std::optional<RoundContour> round = roundContourOf(c)) {
            out += "<circle cx=\"" + pic.x(round->center.x) + "\" cy=\"" + pic.y(round->center.y) + "\" r=\"" +
                   num(round->radius) + "\"" + strokeAttributes(c, stroke) + "/>\n";
        } else if (!c.segments.empty()) {
            out += "<path d=\"" + pathData(c, pic) + "\"" + strokeAttributes(c, stroke) + "/>\n";
        }
        if (out.size() >= kPiece) {
            if (!sink(out)) return false;
            out.clear();
        }
    }
    out += "</svg>\n";
    return sink(out);
}

}  // namespace pendrake
