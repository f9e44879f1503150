// Template file reader: records by number, Shift-JIS fields cut at the first blank.
#include "pipeline/template_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "base/sjis.h"
#include "pipeline/template_file_format.h"

namespace pendrake {

namespace {

using Record = std::array<char, templatefile::kRecordBytes>;

// Record n counted from 1. Bytes beyond the end of the file read as zero.
class RecordSource {
public:
    explicit RecordSource(const std::filesystem::path& path) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return;
        file_.open(path, std::ios::binary);
        if (!file_) return;
        file_.seekg(0, std::ios::end);
        const auto end = file_.tellg();
        if (end < 0) {
            file_.close();
            return;
        }
        size_ = static_cast<std::uint64_t>(end);
        open_ = true;
    }

    bool open() const { return open_; }
    bool ranShort() const { return short_; }

    Record read(std::uint64_t number) {
        Record r{};
        const std::uint64_t start = (number - 1) * templatefile::kRecordBytes;
        if (!open_ || start >= size_) {
            short_ = true;
            return r;
        }
        const std::uint64_t have = std::min<std::uint64_t>(templatefile::kRecordBytes, size_ - start);
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(start));
        file_.read(r.data(), static_cast<std::streamsize>(have));
        if (static_cast<std::uint64_t>(file_.gcount()) != have) {
            std::fill(r.begin(), r.end(), '\0');
            short_ = true;
        } else if (have < templatefile::kRecordBytes) {
            short_ = true;
        }
        return r;
    }

private:
    std::ifstream file_;
    std::uint64_t size_ = 0;
    bool open_ = false;
    bool short_ = false;
};

int countAt(const Record& header, std::size_t offset) {
    const auto lo = static_cast<unsigned char>(header[offset]);
    const auto hi = static_cast<unsigned char>(header[offset + 1]);
    const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    return std::max<int>(0, value);
}

bool allAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A field's cell: its Shift-JIS text up to the first blank (U+0020). Only the ASCII blank
// cuts; the full-width blank and other white space stay in the cell.
std::string fieldCell(const Record& r, templatefile::Field f) {
    const std::string_view bytes(r.data() + f.offset, f.bytes);
    // Code page 932 keeps the ASCII range as it is; skipping the converter for it keeps
    // reading a whole template cheap.
    std::string text = allAscii(bytes) ? std::string(bytes) : sjisToUtf8(bytes);
    if (const auto blank = text.find(' '); blank != std::string::npos) text.erase(blank);
    return text;
}

template <std::size_t N, typename Row>
void fillRow(Row& row, const Record& r, const std::array<templatefile::Field, N>& fields) {
    for (std::size_t c = 0; c < N; ++c) row[c] = fieldCell(r, fields[c]);
}

}  // namespace

TemplateRead readTemplateFile(const std::filesystem::path& path) {
    TemplateRead result;
    RecordSource source(path);
    const Record zero{};

    const Record header = source.read(1);
    const int mainCount = countAt(header, templatefile::kMainCountOffset);
    const int varCount = countAt(header, templatefile::kVarCountOffset);
    const int tikanCount = countAt(header, templatefile::kTikanCountOffset);

    // Groups follow each other by their full counts, even where only the first rows of
    // a group fit the table.
    const std::uint64_t firstVar = 2 + static_cast<std::uint64_t>(mainCount);
    const std::uint64_t firstTikan = firstVar + static_cast<std::uint64_t>(varCount);

    auto& t = result.tables;
    for (int i = 0; i < templatefile::kMaxMainRecords; ++i) {
        const Record r = i < mainCount ? source.read(2 + static_cast<std::uint64_t>(i)) : zero;
        fillRow(t.mainTable[static_cast<std::size_t>(i)], r, templatefile::kMainFields);
    }
    t.mainTable[kMainRows - 1].fill("");
    for (int i = 0; i < templatefile::kMaxVarRecords; ++i) {
        const Record r = i < varCount ? source.read(firstVar + static_cast<std::uint64_t>(i)) : zero;
        fillRow(t.varTable[static_cast<std::size_t>(i)], r, templatefile::kVarFields);
    }
    for (int i = 0; i < templatefile::kMaxTikanRecords; ++i) {
        const Record r = i < tikanCount ? source.read(firstTikan + static_cast<std::uint64_t>(i)) : zero;
        fillRow(t.tikanTable[static_cast<std::size_t>(i)], r, templatefile::kTikanFields);
    }

    if (!source.open()) {
        result.state = TemplateFileState::missing;
    } else if (source.ranShort()) {
        result.state = TemplateFileState::shortFile;
    }
    return result;
}

TemplateTables readTemplate(const std::filesystem::path& path) { return readTemplateFile(path).tables; }

}  // namespace pendrake
