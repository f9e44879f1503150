// Reading and writing order files: the encoding once per file, quoted CSV fields, the header's columns.
#include "order/order_file.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "base/sjis.h"

namespace pendrake {

namespace {

// The UTF-8 byte order mark. parseOrderText strips it and records utf8Bom, and orderFileText
// always begins its output with it.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Accepts only well-formed UTF-8. The lead byte gives the number of continuation bytes: 0xC2–0xDF
// one, 0xE0–0xEF two, 0xF0–0xF4 three. Any other byte of 0x80 or above fails as a lead byte. An
// empty or pure ASCII text passes.
bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        std::uint32_t u = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, u = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, u = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, u = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte would sit at i + extra, so a sequence cut off by the end of
        // the text fails here instead of being read past the end.
        if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            u = (u << 6) | (d & 0x3F);
        }
        // No overlong forms, no surrogates, nothing beyond U+10FFFF.
        if ((extra == 2 && u < 0x800) || (extra == 3 && (u < 0x10000 || u > 0x10FFFF)) || (u >= 0xD800 && u <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Takes spaces and tabs off both ends. A text of blanks only becomes empty, which the header and
// blank-row checks rely on.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A record spans several physical lines when a quoted field holds line breaks; lineNo is the line
// it starts on.
struct Record {
    int lineNo = 0;
    std::vector<std::string> fields;
};

// Splits the text into records; false with the line of the open quote when one is left open.
bool splitRecords(std::string_view text, std::vector<Record>& records, int& openLine) {
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        Record r;
        r.lineNo = line;
        std::string field;
        bool ended = false;
        while (!ended) {
            // A quote opens a quoted field only at the start of a field. A quote in the middle of
            // unquoted text is kept as an ordinary character by the loop below.
            if (i < text.size() && text[i] == '"') {
                const int quoteLine = line;
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        // This is the line where the quote opened, not where the text ran out.
                        openLine = quoteLine;
                        return false;
                    }
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    // CR LF inside quotes is kept in the field and counted as one line. A lone CR
                    // or LF is counted just below.
                    if (c == '\r' && i < text.size() && text[i] == '\n') {
                        field += "\r\n";
                        ++i;
                        ++line;
                        continue;
                    }
                    if (c == '\n' || c == '\r') ++line;
                    field += c;
                }
            }
            // Unquoted text, or what follows a closing quote up to the separator.
            while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') field += text[i++];
            r.fields.push_back(std::move(field));
            field.clear();
            if (i >= text.size()) {
                ended = true;
            } else if (text[i] == ',') {
                ++i;
            } else {
                // CR LF, LF and CR each end a record. Because the break is consumed, a text ending
                // in one adds no empty record after it.
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                ++i;
                ++line;
                ended = true;
            }
        }
        records.push_back(std::move(r));
    }
    return true;
}

}  // namespace

OrderFile parseOrderText(std::string_view bytes) {
    OrderFile file;
    std::string text;
    // Both UTF-16 byte order marks are refused before any decoding, because the choice below is
    // only between UTF-8 and Shift-JIS.
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
        file.error = "the file is UTF-16; save it as UTF-8 or Shift-JIS CSV";
        return file;
    }
    if (bytes.substr(0, kBom.size()) == kBom) {
        file.encoding = OrderEncoding::utf8Bom;
        text = std::string(bytes.substr(kBom.size()));
    } else if (isValidUtf8(bytes)) {
        text = std::string(bytes);
    } else {
        file.encoding = OrderEncoding::shiftJis;
        text = sjisToUtf8(bytes);
    }
    std::vector<Record> records;
    int openLine = 0;
    if (!splitRecords(text, records, openLine)) {
        file.error = "a quoted field is not closed";
        file.errorLine = openLine;
        return file;
    }
    // An empty file, including one that held only a BOM, has no header.
    if (records.empty()) {
        file.error = "the file is empty (it needs a header line)";
        return file;
    }
    // The header: column names without regard to case or blanks around them.
    std::map<std::string, std::size_t> columns;
    const Record& header = records.front();
    for (std::size_t c = 0; c < header.fields.size(); ++c) {
        const std::string key = lowered(trimmed(header.fields[c]));
        // Blank header cells are skipped, so several unnamed columns never trip the duplicate
        // check.
        if (key.empty()) continue;
        // Keys are trimmed and lowered first, so "Name" and " name" collide.
        if (!columns.emplace(key, c).second) {
            file.error = "the header names the column '" + key + "' twice";
            file.errorLine = 1;
            return file;
        }
    }
    for (const char* required : kOrderRequiredColumns) {
        if (columns.contains(required)) continue;
        file.error = std::string("the header has no column '") + required + "' (it needs name, pattern and qty)";
        file.errorLine = 1;
        return file;
    }
    auto column = [&columns](const std::string& key) -> std::optional<std::size_t> {
        const auto it = columns.find(key);
        if (it == columns.end()) return std::nullopt;
        return it->second;
    };
    const auto cName = column("name"), cPattern = column("pattern"), cQty = column("qty");
    const auto cMaterial = column("material"), cThickness = column("thickness"), cNote = column("note");
    // Box columns are matched by the exact text "1" to "20" after trimming, so a column headed
    // "01" is ignored like any unknown column.
    std::array<std::optional<std::size_t>, kParameterRows> cValues;
    for (int n = 0; n < kParameterRows; ++n) cValues[static_cast<std::size_t>(n)] = column(std::to_string(n + 1));

    // Record 0 is the header. Each line keeps the file line it starts on, even when blank rows
    // before it are skipped.
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& rec = records[r];
        bool blank = true;
        for (const std::string& f : rec.fields) blank = blank && trimmed(f).empty();
        if (blank) continue;  // an empty line, or one of commas only
        auto field = [&rec](const std::optional<std::size_t>& c) -> std::string {
            // A missing optional column, or a row shorter than the header, gives an empty text
            // instead of an error.
            return c && *c < rec.fields.size() ? rec.fields[*c] : std::string();
        };
        OrderLine line;
        line.lineNo = rec.lineNo;
        line.name = trimmed(field(cName));
        line.pattern = trimmed(field(cPattern));
        line.quantity = trimmed(field(cQty));
        // Unlike name, pattern and qty, these texts and the box values keep their surrounding
        // blanks.
        line.material = field(cMaterial);
        line.thickness = field(cThickness);
        line.note = field(cNote);
        for (std::size_t v = 0; v < cValues.size(); ++v) line.values[v] = field(cValues[v]);
        file.lines.push_back(std::move(line));
    }
    return file;
}

OrderFile readOrderFile(const std::filesystem::path& path) {
    // Binary mode lets the BOM and CR LF reach parseOrderText unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        OrderFile file;
        file.error = "cannot read the file";
        return file;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        OrderFile file;
        file.error = "cannot read the file";
        return file;
    }
    return parseOrderText(bytes);
}

// A field is quoted when it holds a comma, a quote or a line break, or when it starts or ends with
// a space or tab. For example, a text with one quote inside is written in quotes with that quote
// doubled.
std::string csvField(std::string_view text) {
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
                                          text.back() == '\t'));
    if (!quote) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Each line writes its fields in the header's order. parseOrderText locates them by header name,
// so both must list the same columns.
std::string orderFileText(const std::vector<OrderLine>& lines) {
    std::string out(kBom);
    out += "name,pattern,qty";
    for (int n = 1; n <= kParameterRows; ++n) out += "," + std::to_string(n);
    out += ",material,thickness,note\r\n";
    for (const OrderLine& l : lines) {
        out += csvField(l.name) + "," + csvField(l.pattern) + "," + csvField(l.quantity);
        for (const std::string& v : l.values) out += "," + csvField(v);
        out += "," + csvField(l.material) + "," + csvField(l.thickness) + "," + csvField(l.note) + "\r\n";
    }
    return out;
}

}  // namespace pendrake
