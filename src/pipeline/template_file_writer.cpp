// Template file writer: Shift-JIS fields padded with blanks in 285-byte slots.
#include "pipeline/template_file_writer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/file_write.h"
#include "base/sjis.h"
#include "pipeline/template_file_format.h"

namespace pendrake {

namespace {

// Gives the table's name as the start of a cell-error message.
const char* tableName(TemplateTableId t) {
    switch (t) {
        case TemplateTableId::mainTable: return "mainTable";
        case TemplateTableId::varTable: return "varTable";
        case TemplateTableId::tikanTable: return "tikanTable";
    }
    return "";
}

// Stores the value as two little-endian bytes of its 16-bit two's-complement form; for example,
// 300 (0x012C) becomes 0x2C and then 0x01.
void putInt16(std::string& bytes, std::size_t at, std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    bytes[at] = static_cast<char>(u & 0xFF);
    bytes[at + 1] = static_cast<char>(u >> 8);
}

// Writes cells straight into the caller's buffer and keeps the first failure in `result`, which
// encodeTemplateFile hands back unchanged when every cell fits.
class Encoder {
public:
    explicit Encoder(std::string& bytes) : bytes_(bytes) {}

    // Puts the cell into the field of record `record` (from 1); false on a cell error.
    bool put(std::uint64_t record, templatefile::Field f, const std::string& cell, TemplateTableId table, int row,
             int column) {
        // Fills in where the failure lies and returns false, so that put can end with `return
        // fail(...)`; for example, "varTable row 3 column 1: the cell holds a blank".
        auto fail = [&](TemplateWriteError e, const std::string& why) {
            result.error = e;
            result.table = table;
            result.row = row;
            result.column = column;
            result.message = std::string(tableName(table)) + " row " + std::to_string(row) + " column " +
                              std::to_string(column) + ": " + why;
            return false;
        };
        // Checked before encoding, because reading the file back would cut the cell at this blank.
        if (cell.find(' ') != std::string::npos) return fail(TemplateWriteError::cellHasBlank, "the cell holds a blank");
        // The ASCII range is the same in both encodings; most cells need no converter.
        const bool ascii = std::all_of(cell.begin(), cell.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // ASCII cells, NUL cells included, are copied byte for byte; any other cell is converted,
        // and an empty optional means it has no Shift-JIS form.
        const std::optional<std::string> sjis = ascii ? std::optional<std::string>(cell) : utf8ToSjis(cell);
        if (!sjis) return fail(TemplateWriteError::cellNotSjis, "the cell has a character without a Shift-JIS form");
        if (sjis->size() > f.bytes) {
            return fail(TemplateWriteError::cellTooLong, "the cell needs " + std::to_string(sjis->size()) +
                                                             " bytes, the field holds " + std::to_string(f.bytes));
        }
        // Records count from 1, with the header as record 1; for main row 0 (record 2), field {7,
        // 40} starts at 1 * 285 + 7 = 292.
        const std::size_t at = static_cast<std::size_t>(record - 1) * templatefile::kRecordBytes + f.offset;
        bytes_.replace(at, sjis->size(), *sjis);
        // Fills the rest of the field with blanks, so an empty cell becomes a field of blanks
        // only.
        bytes_.replace(at + sjis->size(), f.bytes - sjis->size(), f.bytes - sjis->size(), ' ');
        return true;
    }

    TemplateWriteResult result;

private:
    std::string& bytes_;
};

}  // namespace

TemplateWriteResult encodeTemplateFile(const TemplateTables& tables, std::string& bytes) {
    using namespace templatefile;
    // 1 + 300 + 50 + 50 = 401 slots, or 114285 bytes; bytes outside the text fields, such as each
    // record's leading number, stay zero.
    const std::uint64_t records = 1 + kMaxMainRecords + kMaxVarRecords + kMaxTikanRecords;
    std::string out(static_cast<std::size_t>(records * kRecordBytes), '\0');

    // The counts are always the full sizes, whatever rows are used, so a reader takes in every
    // slot.
    putInt16(out, kMainCountOffset, kMaxMainRecords);
    putInt16(out, kVarCountOffset, kMaxVarRecords);
    putInt16(out, kTikanCountOffset, kMaxTikanRecords);
    out.replace(kHeaderNameOffset, kHeaderNameBytes, kHeaderNameBytes, ' ');

    Encoder enc(out);
    // Row i goes into record 2 + i, so rows 0 to 299 fill records 2 to 301; the first failing cell
    // returns at once and leaves `bytes` untouched.
    for (int i = 0; i < kMaxMainRecords; ++i) {
        const auto& row = tables.mainTable[static_cast<std::size_t>(i)];
        for (std::size_t c = 0; c < kMainFields.size(); ++c) {
            if (!enc.put(2 + static_cast<std::uint64_t>(i), kMainFields[c], row[c], TemplateTableId::mainTable, i,
                         static_cast<int>(c))) {
                return enc.result;
            }
        }
    }
    // Parameter rows take records 302 to 351; replacement rows then take records 352 to 401.
    const std::uint64_t firstVar = 2 + kMaxMainRecords;
    for (int i = 0; i < kMaxVarRecords; ++i) {
        const auto& row = tables.varTable[static_cast<std::size_t>(i)];
        for (std::size_t c = 0; c < kVarFields.size(); ++c) {
            if (!enc.put(firstVar + static_cast<std::uint64_t>(i), kVarFields[c], row[c], TemplateTableId::varTable, i,
                         static_cast<int>(c))) {
                return enc.result;
            }
        }
    }
    const std::uint64_t firstTikan = firstVar + kMaxVarRecords;
    for (int i = 0; i < kMaxTikanRecords; ++i) {
        const auto& row = tables.tikanTable[static_cast<std::size_t>(i)];
        for (std::size_t c = 0; c < kTikanFields.size(); ++c) {
            if (!enc.put(firstTikan + static_cast<std::uint64_t>(i), kTikanFields[c], row[c],
                         TemplateTableId::tikanTable, i, static_cast<int>(c))) {
                return enc.result;
            }
        }
    }
    // Reached only when every cell fitted, so `bytes` is either the whole file or left empty.
    bytes = std::move(out);
    return enc.result;
}

TemplateWriteResult writeTemplateFile(const std::filesystem::path& path, const TemplateTables& tables) {
    std::string bytes;
    // Encoding comes first, so a cell error returns before anything at `path` is touched.
    TemplateWriteResult result = encodeTemplateFile(tables, bytes);
    if (!result.ok()) return result;
    const FileWriteResult written = writeFileWhole(path, bytes);
    if (!written.ok) {
        // A write failure keeps the default table, row and column, and takes its message from the
        // file writer.
        result.error = TemplateWriteError::cannotWrite;
        result.message = written.error;
    }
    return result;
}

}  // namespace pendrake
