// An order file (ORDER.csv): one line per part, its name, pattern, quantity and box values.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/template_tables.h"

namespace pendrake {

// One line of an order as the file gives it, texts in UTF-8, blanks around the name, the
// pattern and the quantity taken off.
struct OrderLine {
    int lineNo = 0;  // the line of the file the row starts on; the header is line 1
    std::string name, pattern, quantity, material, thickness, note;
    std::array<std::string, kParameterRows> values;  // columns "1" to "20"; empty: the pattern's default
};

enum class OrderEncoding { utf8, utf8Bom, shiftJis };

struct OrderFile {
    std::vector<OrderLine> lines;  // rows with something in them, in file order
    OrderEncoding encoding = OrderEncoding::utf8;
    // Why the file cannot be used as an order (no header, a column missing or twice, a
    // quote left open, UTF-16); empty when it can. errorLine: where, 0 for the whole file.
    std::string error;
    int errorLine = 0;
    bool ok() const { return error.empty(); }
};

// The columns every order file has; "1" to "20", "material", "thickness" and "note" may
// be left out. Other columns are ignored.
inline constexpr const char* kOrderRequiredColumns[] = {"name", "pattern", "qty"};

// The bytes of an order file: UTF-8 with or without its byte order mark, or Shift-JIS
// (code page 932) as spreadsheet programs in Japan save CSV. The encoding is decided once
// for the whole file: a BOM says UTF-8; otherwise a file that is valid UTF-8 throughout is
// UTF-8, and any other is Shift-JIS. Fields are separated by commas; a field in double
// quotes may hold commas, line breaks and doubled quotes. Line ends CR LF, LF or CR.
OrderFile parseOrderText(std::string_view bytes);

// The file read and parsed; error "cannot read" when it cannot be opened.
OrderFile readOrderFile(const std::filesystem::path& path);

// The lines as an order file: UTF-8 with BOM, CR LF, the header name, pattern, qty, 1 to
// 20, material, thickness, note; fields quoted where they need it. parseOrderText reads
// it back to the same lines (line numbers apart).
std::string orderFileText(const std::vector<OrderLine>& lines);

// A CSV field as written: in double quotes, quotes doubled, when it holds a comma, a
// quote, a line break or blanks at either end; else as it is.
std::string csvField(std::string_view text);

}  // namespace pendrake
