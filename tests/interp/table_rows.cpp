// Test helpers: building main tables from row lists and splitting written records.
#include "table_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "dxf/dxf_writer.h"
#include "model/message_presenter.h"

namespace pendrake::testing {

// Every cell of all rows is set to "0" first, and the given rows are then placed from index 0.
TemplateTables tablesFromRows(std::initializer_list<std::vector<std::string>> rows) {
    TemplateTables t;
    for (auto& row : t.mainTable) row.fill("0");
    int i = 0;
    for (const auto& cells : rows) setRow(t, i++, cells);
    return t;
}

// at() throws for an index past the table. The row is reset to "0" before copying, so a short list
// leaves no old cells, and cells past the row's width are dropped.
void setRow(TemplateTables& tables, int index, const std::vector<std::string>& cells) {
    auto& row = tables.mainTable.at(static_cast<std::size_t>(index));
    row.fill("0");
    for (std::size_t c = 0; c < cells.size() && c < row.size(); ++c) row[c] = cells[c];
}

// Returns the first group with that code. A missing code adds a failure that does not stop the
// test and returns "", which number() reads as 0.
std::string Record::value(const std::string& code) const {
    for (const auto& [c, v] : groups) {
        if (c == code) return v;
    }
    ADD_FAILURE() << name << " has no group " << code;
    return {};
}

// strtod reads the longest number at the front of the text and gives 0 when there is none.
double Record::number(const std::string& code) const { return std::strtod(value(code).c_str(), nullptr); }

// The text is first split into CR LF lines, and the lines are then grouped into records.
std::vector<Record> parseRecords(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            ADD_FAILURE() << "text does not end in CR LF";
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    std::vector<Record> records;
    std::size_t i = 0;
    while (i < lines.size()) {
        Record r;
        r.name = lines[i++];
        // After the name come six fixed lines: layer "1", line type CONTINUOUS and the " 62" code,
        // whose value line is kept as the colour.
        if (i + 6 > lines.size() || lines[i] != "  8" || lines[i + 1] != "1" || lines[i + 2] != "  6" ||
            lines[i + 3] != "CONTINUOUS" || lines[i + 4] != " 62") {
            ADD_FAILURE() << "record " << r.name << " lacks its layer, line type or colour lines";
            return records;
        }
        r.colour = lines[i + 5];
        i += 6;
        // Code and value lines pair up until the "  0" line that ends the record.
        while (i < lines.size() && lines[i] != "  0") {
            if (i + 1 >= lines.size()) {
                ADD_FAILURE() << "group without value in " << r.name;
                return records;
            }
            r.groups.emplace_back(lines[i], lines[i + 1]);
            i += 2;
        }
        if (i >= lines.size()) {
            ADD_FAILURE() << "record " << r.name << " does not end with its \"  0\" line";
            return records;
        }
        ++i;
        records.push_back(std::move(r));
    }
    return records;
}

Drawing drawRows(const TemplateTables& tables) {
    Drawing d;
    GenerationEntityWriter writer(d.text);
    d.result = drawTable(tables, writer);
    RecordingMessages messages;
    showRunMessages(messages, d.result.geometryMessages);
    d.records = parseRecords(d.text);
    d.messages = messages.shown;
    // Checks that the parser found as many records as the writer counted, so a record lost while
    // splitting fails the test.
    EXPECT_EQ(d.records.size(), writer.recordCount());
    return d;
}

}  // namespace pendrake::testing
