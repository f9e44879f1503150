// Test helpers: main tables written as lists of rows, and the records a drawing produced.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "interp/draw_table.h"
#include "model/template_tables.h"
#include "support/fake_ports.h"

namespace pendrake::testing {

// Rows from index 0, each listing its cells from column 0 ({"56", "0", "", "", "10", "0"});
// every cell not given holds "0", as the rows after a template's last command do.
TemplateTables tablesFromRows(std::initializer_list<std::vector<std::string>> rows);

// Puts one row at a given index of an existing table.
void setRow(TemplateTables& tables, int index, const std::vector<std::string>& cells);

// One entity record of a generation run: its name, colour line and groups.
struct Record {
    std::string name;
    std::string colour;  // the " 62" value line as written, blanks included
    std::vector<std::pair<std::string, std::string>> groups;  // coordinate groups in order
    std::string value(const std::string& code) const;
    double number(const std::string& code) const;
};

// Splits the records appended by the writers; fails the test on text that is not records.
std::vector<Record> parseRecords(const std::string& text);

// drawTable over a table with a fresh writer; messages holds the boxes the run shows for
// the drawing's geometry messages.
struct Drawing {
    DrawResult result;
    std::string text;
    std::vector<Record> records;
    std::vector<ShownMessage> messages;
};
Drawing drawRows(const TemplateTables& tables);

}  // namespace pendrake::testing
