// The DXF reader: the entity section of a file in the system's form, as element records of a slot.
#include "dxf/dxf_reader.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include <unistd.h>

#include "base/core_thread.h"
#include "base/file_write.h"
#include "base/number_text.h"
#include "base/sjis.h"
#include "base/utf8_path.h"
#include "dxf/dxf_tagged_reader.h"
#include "dxf/dxf_values.h"
#include "dxf/read_records.h"
#include "dxf/regular_file.h"
#include "dxf/warm_room.h"

namespace pendrake {

namespace fs = std::filesystem;

namespace {

// The repaired text in place of the file read. Only a file that is there is rewritten; a
// read-only one is left as it is.
bool rewriteRepaired(const std::string& utf8Path, const std::string& content) {
    std::error_code ec;
    const fs::path path = pathFromUtf8(utf8Path);
    // Only a file that is there is rewritten. A link is left as it is: putting the repair in
    // place would replace the link, not the file it names; the repair then stays in memory.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return false;
    return writeFileWhole(path, content).ok;
}

// Where the number of a group code line of the usual form (blanks, then one to four
// digits) starting at `p` stops, with the number in `code`; nullptr for any other form.
const char* plainCodeStop(const char* p, const char* e, int& code) {
    while (p < e && *p == ' ') ++p;
    const char* const digits = p;
    code = 0;
    while (p < e && p - digits < 5 && *p >= '0' && *p <= '9') code = code * 10 + (*p++ - '0');
    return p == digits || p - digits > 4 ? nullptr : p;
}

// Where the plain decimal (plainDecimal) of a line starting at `p` stops, with its value;
// nullptr when the line starts otherwise. Blanks before it are left to the general rule.
const char* plainDecimalStop(const char* p, const char* e, double& value) {
    if (p == e || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') return nullptr;
    const char* stop = nullptr;
    return decimalPrefix(std::string_view(p, static_cast<std::size_t>(e - p)), value, stop) ? stop : nullptr;
}

// Lines end at CR or CR LF; a lone LF belongs to the line. A terminator at the very end
// opens no further line.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }
    std::size_t position() const { return pos_; }
    // Takes `exact` (whole lines) when the text goes on with it.
    bool skipIf(std::string_view exact) {
        if (text_.substr(pos_, exact.size()) != exact) return false;
        pos_ += exact.size();
        return true;
    }
    // As StreamLines::nextPlainCode and nextPlainDecimal, over the whole text.
    int nextPlainCode() {
        int code = 0;
        const char* const stop = plainCodeStop(text_.data() + pos_, text_.data() + text_.size(), code);
        return stop != nullptr && takeLineEndingAt(stop) ? code : -1;
    }
    bool nextPlainDecimal(double& value) {
        const char* const stop = plainDecimalStop(text_.data() + pos_, text_.data() + text_.size(), value);
        return stop != nullptr && takeLineEndingAt(stop);
    }

    std::string_view next() {
        const std::size_t cr = text_.find('\r', pos_);
        std::string_view line;
        if (cr == std::string_view::npos) {
            line = text_.substr(pos_);
            pos_ = text_.size();
        } else {
            line = text_.substr(pos_, cr - pos_);
            pos_ = cr + 1;
            if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        }
        return line;
    }

private:
    // Takes the line when a CR ends it at `p`.
    bool takeLineEndingAt(const char* p) {
        const char* const e = text_.data() + text_.size();
        if (p == e || *p != '\r') return false;
        pos_ = static_cast<std::size_t>(p + 1 - text_.data());
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Position just after the "ENTITIES" line, or npos.
std::size_t findEntities(std::string_view text) {
    LineCursor lines(text);
    while (!lines.atEnd()) {
        if (lines.next() == "ENTITIES") return lines.position();
    }
    return std::string_view::npos;
}

// Every LF without a CR before it becomes CR LF, and one CR LF closes the text.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    out += "\r\n";
    return out;
}

// Where the lines of a file come from: up to `room` bytes into `to`, their count; `end` is
// set once nothing more will come.
using ByteSource = std::function<std::size_t(char* to, std::size_t room, bool& end)>;

// The lines of a file read a block at a time: the same lines LineCursor gives over the
// whole text, parsed from one small buffer that stays in the cache. A copy of the file as
// large as the file costs more than parsing it on these machines, where each fresh page
// traps on its first touch. A line longer than the buffer doubles it. A line is valid until
// the next call.
class StreamLines {
public:
    // `base` is the place in the file of the source's first byte.
    StreamLines(ByteSource source, std::size_t block, std::uintmax_t maxBytes, std::uintmax_t base = 0)
        : source_(std::move(source)), block_(std::max<std::size_t>(block, 1)), maxBytes_(maxBytes), base_(base),
          buf_(block_, '\0') {}

    // True when the file held more than maxBytes: reading stopped there. The size the
    // system tells beforehand is no bound (a file of /proc tells 0 and has no end).
    bool overBound() const { return overBound_; }

    // The bytes read but not yet taken as lines.
    std::string_view unread() const { return std::string_view(buf_.data() + pos_, end_ - pos_); }
    void skip(std::size_t bytes) { pos_ += std::min(bytes, end_ - pos_); }

    // The place in the file of the next line.
    std::uintmax_t offset() const { return base_ + total_ - (end_ - pos_); }
    // Back to the start of the line just taken, whose offset was `at`.
    void backTo(std::uintmax_t at) { pos_ = static_cast<std::size_t>(at - (base_ + total_ - end_)); }

    bool atEnd() { return pos_ >= end_ && !fill(); }

    // Takes `exact` (whole lines, each ended by CR LF) when the bytes read go on with it; a
    // piece cut by the end of the bytes read is left to be read line by line.
    bool skipIf(std::string_view exact) {
        if (end_ - pos_ < exact.size() || std::memcmp(buf_.data() + pos_, exact.data(), exact.size()) != 0)
            return false;
        pos_ += exact.size();
        return true;
    }

    // The next line, when it is a group code of the usual form (blanks and one to four
    // digits) ended by CR within the bytes read: its number, read in the pass that finds
    // the line's end, as groupCode would give it. Otherwise nothing is taken and -1 comes
    // back, for next() to take the line.
    int nextPlainCode() {
        const char* const e = buf_.data() + end_;
        int code = 0;
        const char* const stop = plainCodeStop(buf_.data() + pos_, e, code);
        if (stop == nullptr || !endsLine(stop, e)) return -1;
        take(stop, e);
        return code;
    }

    // The next line, when it is a plain decimal (plainDecimal) ended by CR within the bytes
    // read: true with its value, read in the pass that finds the line's end. Otherwise
    // nothing is taken, for next() to take the line.
    bool nextPlainDecimal(double& value) {
        const char* const e = buf_.data() + end_;
        const char* const stop = plainDecimalStop(buf_.data() + pos_, e, value);
        if (stop == nullptr || !endsLine(stop, e)) return false;
        take(stop, e);
        return true;
    }

    std::string_view next() {
        for (;;) {
            const char* from = buf_.data() + pos_;
            const void* cr = std::memchr(from, '\r', end_ - pos_);
            if (cr != nullptr) {
                const auto at = static_cast<std::size_t>(static_cast<const char*>(cr) - buf_.data());
                // A CR that ends the bytes read may have its LF in the next block.
                if (at + 1 < end_ || eof_) {
                    const std::string_view line(from, at - pos_);
                    pos_ = at + 1;
                    if (pos_ < end_ && buf_[pos_] == '\n') ++pos_;
                    return line;
                }
            } else if (eof_) {
                const std::string_view line(from, end_ - pos_);
                pos_ = end_;
                return line;
            }
            fill();
        }
    }

    // Moves the unread bytes to the front and reads more after them; false when nothing more
    // could be read. A file that grows meanwhile is read to its real end.
    bool fill() {
        if (eof_) return false;
        const std::size_t keep = end_ - pos_;
        if (pos_ > 0 && keep > 0) std::memmove(buf_.data(), buf_.data() + pos_, keep);
        pos_ = 0;
        end_ = keep;
        if (end_ == buf_.size()) buf_.resize(buf_.size() * 2);
        const std::size_t room = std::min(buf_.size() - end_, block_);
        bool end = false;
        const std::size_t got = source_(buf_.data() + end_, room, end);
        end_ += got;
        total_ += got;
        if (got == 0 || end) eof_ = true;
        if (total_ > maxBytes_) {
            overBound_ = true;
            eof_ = true;
            return false;
        }
        return got > 0;
    }

private:
    // Whether the line ends at `p` as next() would end it there: a CR whose LF, if any,
    // is among the bytes read already.
    bool endsLine(const char* p, const char* e) const { return p < e && *p == '\r' && (p + 1 < e || eof_); }

    // Takes the line ended by the CR at `cr`, and its LF.
    void take(const char* cr, const char* e) {
        const char* after = cr + 1;
        if (after < e && *after == '\n') ++after;
        pos_ = static_cast<std::size_t>(after - buf_.data());
    }

    ByteSource source_;
    std::size_t block_;  // bytes read at most at once
    std::uintmax_t maxBytes_;
    std::uintmax_t base_;
    std::uintmax_t total_ = 0;
    bool overBound_ = false;
    std::string buf_;
    std::size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
};

// A stream's bytes; a short read is its end.
ByteSource streamSource(std::istream& in) {
    return [&in](char* to, std::size_t room, bool& end) {
        in.read(to, static_cast<std::streamsize>(room));
        const auto got = static_cast<std::size_t>(in.gcount());
        end = got == 0 || !in;
        return got;
    };
}

// A descriptor's bytes from `offset` on, read without moving its own place in the file.
ByteSource descriptorSource(int fd, std::uintmax_t offset) {
    return [fd, offset](char* to, std::size_t room, bool& end) mutable -> std::size_t {
        ssize_t got;
        do {
            got = ::pread(fd, to, room, static_cast<off_t>(offset));
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            end = true;
            return 0;
        }
        offset += static_cast<std::uintmax_t>(got);
        return static_cast<std::size_t>(got);
    };
}

// The catalogue's text of fileTooLarge names this bound.
static_assert(kMaxDxfFileBytes == 32u << 20, "the message names the bound");

RunMessage elementLimitFinding() {
    RunMessage m = makeRunMessage(RunMessageKind::elementLimit);
    m.number = kMaxSlotElements;
    return m;
}

constexpr int kMaxVertices = 3000;

// Code page 932 keeps the ASCII range as it is, so only other bytes need the converter.
std::string textOf(std::string_view sjis) {
    const bool ascii = std::all_of(sjis.begin(), sjis.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? std::string(sjis) : sjisToUtf8(sjis);
}

// The numeric value of a group code line. Codes stand right-aligned ("  0", " 10"): blanks,
// then a few digits, read here directly; anything else takes the general rule.
double groupCode(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t digits = line.size() - i;
    if (digits == 0 || digits > 4) return numericValue(line);
    int code = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c < '0' || c > '9') return numericValue(line);
        code = code * 10 + (c - '0');
    }
    return code;
}

// Where a large entity section is handed from this core's reader to the other core's: the
// place of an entity's name line, which the other core chooses, when it comes to run, half
// way through what this core has still to read, and starts at. This core tells how far it
// has read (progress). Either side may give the split up; it is taken only when this core's
// reader comes to that very place with a name to read, so that both parts are read exactly
// as one reader would read them.
class SplitPoint {
public:
    static constexpr std::uintmax_t kUnknown = std::numeric_limits<std::uintmax_t>::max();
    static constexpr std::uintmax_t kNone = kUnknown - 1;

    // The other core: the place chosen, or kNone. False when this core had given up already.
    bool publish(std::uintmax_t at) {
        std::uintmax_t expected = kUnknown;
        return state_.compare_exchange_strong(expected, at, std::memory_order_acq_rel);
    }

    // This core, at `at` with a name to read: true to hand over here. False to read on,
    // with `watching` cleared when this core reads the rest alone.
    bool handOverAt(std::uintmax_t at, bool& watching) {
        std::uintmax_t s = state_.load(std::memory_order_acquire);
        if (s == kUnknown) {
            progress_.store(at, std::memory_order_relaxed);
            if (waits_) {
                while ((s = state_.load(std::memory_order_acquire)) == kUnknown) std::this_thread::yield();
            }
        }
        if (s == kUnknown || (s != kNone && at < s)) return false;
        if (at == s) return true;
        watching = false;  // passed it, or no place: this core reads on alone
        giveUp();
        return false;
    }

    // This core reads on alone from here, whatever the other has done.
    void giveUp() {
        std::uintmax_t expected = kUnknown;
        state_.compare_exchange_strong(expected, kNone, std::memory_order_acq_rel);
        cancelled_.store(true, std::memory_order_relaxed);
    }

    // This core waits for the other to choose its place instead of reading on meanwhile.
    void waitForPlace() { waits_ = true; }

    std::uintmax_t progress() const { return progress_.load(std::memory_order_relaxed); }
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

private:
    // Apart from what the other core reads for every entity: this core writes `progress_`
    // for every entity until the place is chosen, and a line both cores touch that often
    // would pass between their caches each time.
    alignas(64) std::atomic<std::uintmax_t> progress_{0};
    alignas(64) std::atomic<std::uintmax_t> state_{kUnknown};
    std::atomic<bool> cancelled_{false};
    bool waits_ = false;
};

// The groups of a POINT that become the reference point's values.
constexpr unsigned kPointLayer = 1, kPointLineType = 2, kPointColour = 4, kPointX = 8, kPointY = 16;

// The group number after `points` more POINTs, as nextReadGroup one at a time gives it.
std::int32_t raisedGroup(std::int32_t group, std::int32_t points) {
    if (group > std::numeric_limits<std::int32_t>::max() - 100) return group;
    const std::int32_t room = (std::numeric_limits<std::int32_t>::max() - group) / 100;
    return group + 100 * std::min(points, room);
}

// The reference point after a part whose POINTs gave `groups` of `later`: those values
// over the reference point before the part, made a point of no size again.
void applyPointGroups(elmRecord& reference, const elmRecord& later, unsigned groups) {
    if (groups == 0) return;
    if (groups & kPointLayer) reference.layerNo = later.layerNo;
    if (groups & kPointLineType) reference.lineType = later.lineType;
    if (groups & kPointColour) reference.colorNo = later.colorNo;
    if (groups & kPointX) reference.startX = later.startX;
    if (groups & kPointY) reference.startY = later.startY;
    finishReadPoint(reference);
}

// Reads the entities of the system's form from `Lines` (a LineCursor over the text, or
// StreamLines over the file).
template <typename Lines>
class EntityReader {
public:
    EntityReader(Lines& entities, int slotNo, ViewSlot& slot, VertexTrail& trail,
                 std::int32_t maxElements, DxfReadResult& result)
        : in_(entities), slotNo_(slotNo), slot_(slot), trail_(trail), maxElements_(maxElements), result_(result),
          extents_(result.extents.emplace()), stats_(result.stats.emplace()) {}

    // This reader reads the part of a split section before the other core's: it stops where
    // that one starts (handedOver), or reads on alone where the split is given up.
    void watch(SplitPoint& split) {
        split_ = &split;
        watching_ = true;
    }
    // The other core's reader: it gives up (needsSequential) at a POLYLINE, whose vertices
    // are counted from the last vertex before it, and counts the elements it met instead of
    // bounding them (attempted). Its elements carry the number of POINTs before them in its
    // part as their group, and its reference point the groups its POINTs gave
    // (pointGroups); the section's end is left to the merge.
    void readAsTail(SplitPoint& split) {
        split_ = &split;
        tail_ = true;
        curGrpNo_ = 0;
    }

    void run() {
        constexpr bool kCanSplit = std::is_same_v<Lines, StreamLines>;
        while (!in_.atEnd()) {
            if constexpr (kCanSplit) {
                if (watching_ && split_->handOverAt(in_.offset(), watching_)) {
                    handedOver_ = true;
                    return;
                }
            }
            if (tail_ && split_->cancelled()) return giveUp();
            const std::string_view name = in_.next();
            if (name == "ENDSEC") {
                sectionEnded_ = true;
            } else if (name == "POINT") {
                raiseGroup();
                readPoint();
            } else if (name == "POLYLINE") {
                if (tail_) return giveUp();
                if (!readOverPolyline()) return;
            } else if (name == "LINE" || name == "ARC" || name == "CIRCLE") {
                if (tail_) {
                    ++attempted_;
                } else if (slot_.elmCount() >= maxElements_) {
                    result_.elementLimitHit = true;
                    result_.findings.push_back(elementLimitFinding());
                    return;
                }
                readElement(name == "LINE" ? elmLine : name == "ARC" ? elmArc : elmCircle);
            } else if (name == "TEXT") {
                readOverText();
            }
        }
        if (!sectionEnded_ && !tail_) result_.endedEarly = true;
    }

    // Reads on from where the reader handed over, alone.
    void resume() {
        handedOver_ = false;
        watching_ = false;
        run();
    }

    bool handedOver() const { return handedOver_; }
    bool needsSequential() const { return needsSequential_; }
    bool sectionEnded() const { return sectionEnded_; }
    std::size_t attempted() const { return attempted_; }
    std::int32_t groupNo() const { return curGrpNo_; }
    unsigned pointGroups() const { return pointGroups_; }

private:
    RoomWarmer warmer_;

    void giveUp() { needsSequential_ = true; }

    // The other core's reader counts the POINTs it met instead; the count becomes the group
    // number when the parts are joined (raisedGroup).
    void raiseGroup() { curGrpNo_ = tail_ ? curGrpNo_ + 1 : nextReadGroup(curGrpNo_); }

    // One entity's groups up to its group 0 (consumed) or the end of the file. `take`
    // stores a recognised group's value line; for any other code it reads nothing, so the
    // line after an unknown code is taken as a code again. False when the file ends first:
    // the entity is cut off, and is left out.
    template <typename Take>
    bool readGroups(Take take) {
        while (!in_.atEnd()) {
            const int plain = in_.nextPlainCode();
            const double code = plain >= 0 ? plain : groupCode(in_.next());
            if (code == 0) return true;
            take(code);
        }
        result_.endedEarly = true;
        return false;
    }

    // Reads the value line of a recognised group; false at the end of the file.
    bool value(std::string_view& out) {
        if (in_.atEnd()) return false;
        out = in_.next();
        return true;
    }

    // Reads the value line of a coordinate, radius or angle group; false at the end of the file.
    bool numberValue(double& out, bool degrees, bool& bad) {
        if (in_.atEnd()) return false;
        if (double n; in_.nextPlainDecimal(n)) {
            out = degrees ? entityAngle(n, bad) : entityNumber(n, bad);
        } else {
            const std::string_view v = in_.next();
            out = degrees ? readEntityAngle(v, bad) : readEntityNumber(v, bad);
        }
        return true;
    }

    bool takeCommon(double code, elmRecord& e) {
        std::string_view v;
        if (code == 8) {
            if (value(v)) e.layerNo = wholeNumber16(v);
        } else if (code == 6) {
            if (value(v)) e.lineType = textOf(v);
        } else if (code == 62) {
            if (value(v)) e.colorNo = wholeNumber16(v);
        } else {
            return false;
        }
        return true;
    }

    void readPoint() {
        elmRecord e = slot_.elms[0];  // groups the POINT lacks keep the reference point's values
        bool bad = false;
        unsigned groups = 0;
        const bool whole = readGroups([&](double code) {
            if (takeCommon(code, e)) {
                groups |= code == 8 ? kPointLayer : code == 6 ? kPointLineType : kPointColour;
                return true;
            }
            if (code == 10) {
                numberValue(e.startX, false, bad);
                groups |= kPointX;
            } else if (code == 20) {
                numberValue(e.startY, false, bad);
                groups |= kPointY;
            } else {
                return false;
            }
            return true;
        });
        if (!whole) return;
        if (bad) {
            ++result_.droppedElements;
            return;
        }
        finishReadPoint(e);
        slot_.elms[0] = std::move(e);
        pointGroups_ |= groups;
    }

    void readElement(ElmKind kind) {
        elmRecord e;
        e.elmKind = kind;
        bool bad = false;
        // The system's own records go on the same way after their name: layer 1, line type
        // CONTINUOUS and the colour's code, taken in one piece with what the groups would give.
        static constexpr std::string_view kOwnHead = "  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n";
        if (in_.skipIf(kOwnHead)) {
            e.layerNo = 1;
            e.lineType = std::string("CONTINUOUS");
            if (std::string_view v; value(v)) e.colorNo = wholeNumber16(v);
        }
        const bool whole = readGroups([&](double code) {
            if (takeCommon(code, e)) return true;
            double* field = nullptr;
            bool degrees = false;
            if (kind == elmLine) {
                if (code == 10) field = &e.startX;
                else if (code == 20) field = &e.startY;
                else if (code == 11) field = &e.endX;
                else if (code == 21) field = &e.endY;
            } else {
                if (code == 10) field = &e.centerX;
                else if (code == 20) field = &e.centerY;
                else if (code == 40) field = &e.radius;
                else if (kind == elmArc && code == 50) field = &e.startAng;
                else if (kind == elmArc && code == 51) field = &e.endAng;
                degrees = field == &e.startAng || field == &e.endAng;
            }
            if (field == nullptr) return false;
            numberValue(*field, degrees, bad);
            return true;
        });
        if (!whole) return;
        e.grpNo = slotNo_ == kLayoutSlot ? curGrpNo_ : 0;
        if (!finishReadElement(e, bad)) {
            ++result_.droppedElements;
            return;
        }
        slot_.elms.push_back(std::move(e));
        extents_.include(slot_.elms.back());
        stats_.add(slot_.elms.back());
        warmer_.ahead(slot_.elms.data(), slot_.elms.size() * sizeof(elmRecord), slot_.elms.capacity() * sizeof(elmRecord));
    }

    // Reads two lines as a group pair; false at the end of the file.
    bool pair(double& code, std::string_view& v) {
        if (in_.atEnd()) return false;
        code = groupCode(in_.next());
        return value(v);
    }

    // The polyline is read over and never drawn; only its vertices are counted against
    // the limit. False when the limit stops the reading of the file.
    bool readOverPolyline() {
        double code = 0;
        std::string_view v;
        for (;;) {
            if (!pair(code, v)) return cutOff();
            if (code == 0 && v == "VERTEX") break;
        }
        int counted = 0;
        double x = 0, y = 0;
        for (;;) {
            if (!pair(code, v)) return cutOff();
            if (code == 10) {
                x = numericValue(v);
            } else if (code == 20) {
                y = numericValue(v);
            } else if (code == 0) {
                if (v == "VERTEX" || v == "SEQEND") {
                    if (!(x == trail_.lastX && y == trail_.lastY) && ++counted > kMaxVertices) {
                        result_.vertexLimitHit = true;
                        result_.findings.push_back(makeRunMessage(RunMessageKind::vertexLimit));
                        return false;
                    }
                    trail_.lastX = x;
                    trail_.lastY = y;
                    if (v == "SEQEND") return true;
                    x = y = 0;
                } else if (v == "ENDSEC") {
                    x = y = 0;  // that vertex ends uncounted; the next one follows
                }
            }
        }
    }

    // The file ends inside a polyline: reading goes on to its end.
    bool cutOff() {
        result_.endedEarly = true;
        return true;
    }

    void readOverText() {
        readGroups([&](double code) {
            if (code != 8 && code != 10 && code != 20 && code != 1 && code != 62) return false;
            std::string_view dropped;
            value(dropped);
            return true;
        });
    }

    Lines& in_;
    int slotNo_;
    ViewSlot& slot_;
    VertexTrail& trail_;
    std::int32_t maxElements_;
    DxfReadResult& result_;
    SlotExtents& extents_;  // result_'s, kept as each record is
    LayoutStats& stats_;    // result_'s, the same
    std::int32_t curGrpNo_ = kFirstReadGroup;
    bool sectionEnded_ = false;
    SplitPoint* split_ = nullptr;
    bool watching_ = false;
    bool handedOver_ = false;
    bool tail_ = false;
    bool needsSequential_ = false;
    std::size_t attempted_ = 0;
    unsigned pointGroups_ = 0;  // kPoint* of the groups the POINTs read so far gave
};

// The room of the slot's table and its reference point, before the first entity: room for
// as many elements as `entityBytes` hold at 96 bytes a record (the system's own records take
// 95 to 130), so that a large drawing is seldom copied while it grows. A hint only: the
// table grows past it. Room for the densest records possible (some 40 bytes) would reserve
// three times the table, and the memory beyond the records, first touched by the allocator
// behind the table, is cleared a large page at a time.
void startSlot(ViewSlot& slot, std::int32_t maxElements, std::size_t entityBytes) {
    slot.elms.reserve(std::min<std::size_t>(static_cast<std::size_t>(maxElements), entityBytes / 96 + 1));
    slot.elms.push_back(readReferencePoint());
}

std::int32_t elementBound(const DxfReadOptions& options) { return std::min(options.maxElements, kMaxSlotElements); }

// The part of a large entity section after the split point, read on another core from the
// same descriptor (by place, so the first core's reading is not disturbed) into a table of
// its own. The thread may be slow to come to run on a busy machine: the first core reads on
// meanwhile and never waits for a thread that has not begun; one that never did is left to
// end by itself, touching nothing but its own state.
class TailRead {
public:
    // What the thread and the first core share; results are read after finish() only.
    struct Shared {
        SplitPoint split;
        std::atomic<bool> claimed{false};  // by the thread when it begins, or by the first core for it
        std::atomic<bool> roomTaken{false};  // the room is being made present, by whichever part ended first
        ViewSlot slot;  // [0] is a reference point of its own, never used
        DxfReadResult result;
        bool usable = false;  // read to its end without anything that depends on the part before it
        unsigned pointGroups = 0;  // what its POINTs gave the reference point (slot.elms[0])
        bool sectionEnded = false;
        bool overBound = false;
        std::size_t attempted = 0;  // LINE, ARC and CIRCLE names met, kept or dropped
        std::uintmax_t entitiesAt = 0;  // where the first entity's name is
    };

    TailRead() : shared_(std::make_shared<Shared>()) {}
    TailRead(const TailRead&) = delete;
    TailRead& operator=(const TailRead&) = delete;
    ~TailRead() { stop(); }

    // Starts the thread; false when none could start.
    // `room` is the first core's table, whose free room this part will be moved into.
    bool start(int fd, std::uintmax_t bytes, int slotNo, const DxfReadOptions& options,
               const std::vector<elmRecord>& room) {
        const Room into{room.data(), room.capacity()};
        return thread_.start([shared = shared_, fd, bytes, slotNo, options, into] {
            bool expected = false;
            if (shared->claimed.compare_exchange_strong(expected, true))
                read(*shared, fd, bytes, slotNo, options, into);
        });
    }

    Shared& shared() { return *shared_; }
    SplitPoint& split() { return shared_->split; }
    // The first core, its part read up to `at` before this one's ended: the room this part
    // will be moved into is made present now, by the core that would otherwise wait, unless
    // the thread has begun to. Here the first part's records are known, this part's estimated
    // from the bytes on either side of the split, with room to spare.
    void prepareRoomFirst(const std::vector<elmRecord>& table, std::uintmax_t at, std::uintmax_t bytes) {
        Shared& sh = *shared_;
        const std::size_t records = table.size();
        if (at <= sh.entitiesAt || at >= bytes || sh.roomTaken.exchange(true)) return;
        const double after =
            static_cast<double>(bytes - at) * static_cast<double>(records) / static_cast<double>(at - sh.entitiesAt);
        const std::size_t last = std::min(table.capacity(), records + static_cast<std::size_t>(after * 1.1) + 1);
        if (last > records)
            RoomWarmer::makePresent(table.data(), records * sizeof(elmRecord), last * sizeof(elmRecord));
    }
    // Waits for a thread that has published its place (it is running) to end its part. The
    // thread itself is reaped by stop().
    void finish() {
        if (thread_.joinable()) thread_.finish();
    }
    // Ends the part: a running thread is told to stop and waited for, one that has not begun
    // is left to find the part given up.
    void stop() {
        shared_->split.giveUp();
        if (!thread_.joinable()) return;
        bool expected = false;
        if (shared_->claimed.compare_exchange_strong(expected, true))
            thread_.detach();
        else
            thread_.join();
    }

private:
    struct Room {
        const elmRecord* base;
        std::size_t capacity;
    };

    // Where this part ends before the first core's, the pages of the table it will be moved
    // into are made present meanwhile, so that the first core does not wait for them to be
    // cleared (where the first core ends first, it does so itself: prepareRoomFirst). Where
    // it will go is estimated from the bytes on either side of the split, with room to spare;
    // the table may have grown elsewhere since, and then nothing comes of it.
    static void prepareRoom(Shared& sh, const Room& into, std::uintmax_t entitiesAt, std::uintmax_t at,
                            std::uintmax_t bytes) {
        const std::size_t records = sh.slot.elms.size() - 1;
        if (records == 0 || at >= bytes || at <= entitiesAt || sh.roomTaken.exchange(true)) return;
        const double before =
            static_cast<double>(at - entitiesAt) * static_cast<double>(records) / static_cast<double>(bytes - at);
        const auto first = static_cast<std::size_t>(before * 0.9);
        const std::size_t last = std::min(into.capacity, static_cast<std::size_t>(before * 1.1) + records);
        if (last > first) RoomWarmer::makePresent(into.base, first * sizeof(elmRecord), last * sizeof(elmRecord));
    }

    static void read(Shared& sh, int fd, std::uintmax_t bytes, int slotNo, const DxfReadOptions& options,
                     const Room& into) {
        try {
            // Half of what the first core has still to read, if that is worth a thread.
            const std::uintmax_t done = sh.split.progress();
            const std::uintmax_t left = bytes > done ? bytes - done : 0;
            if (sh.split.cancelled() || left < options.splitFileBytes / 4 || left < 2) {
                sh.split.publish(SplitPoint::kNone);
                return;
            }
            const std::uintmax_t from =
                done + std::clamp<std::uintmax_t>(static_cast<std::uintmax_t>(static_cast<double>(left) *
                                                                              options.splitShare),
                                                  1, left - 1);
            StreamLines lines(descriptorSource(fd, from), options.readBlockBytes, options.maxFileBytes - from, from);
            if (!lines.atEnd()) lines.next();  // the line `from` falls in, perhaps not from its start
            // An entity's name after a "  0" line: where an entity most likely begins. The first
            // core checks that it does.
            std::uintmax_t at = SplitPoint::kNone;
            bool zero = false;
            while (!lines.atEnd() && !sh.split.cancelled()) {
                const std::uintmax_t here = lines.offset();
                const std::string_view line = lines.next();
                if (zero && (line == "LINE" || line == "ARC" || line == "CIRCLE")) {
                    lines.backTo(here);
                    at = here;
                    break;
                }
                zero = line == "  0";
            }
            if (!sh.split.publish(at) || at == SplitPoint::kNone) return;
            startSlot(sh.slot, std::numeric_limits<std::int32_t>::max(), static_cast<std::size_t>(bytes - at));
            VertexTrail trail;
            EntityReader<StreamLines> reader(lines, slotNo, sh.slot, trail, std::numeric_limits<std::int32_t>::max(),
                                             sh.result);
            reader.readAsTail(sh.split);
            reader.run();
            sh.usable = !reader.needsSequential();
            sh.pointGroups = reader.pointGroups();
            sh.sectionEnded = reader.sectionEnded();
            sh.attempted = reader.attempted();
            sh.overBound = lines.overBound();
            if (sh.usable) prepareRoom(sh, into, sh.entitiesAt, at, bytes);
        } catch (...) {
            // Memory ran out here: the first core reads this part itself.
            sh.split.publish(SplitPoint::kNone);
            sh.usable = false;
        }
    }

    std::shared_ptr<Shared> shared_;
    CoreThread thread_;
};

// The part of reading after the text is in memory; a bare-LF text read from a file is
// repaired there too, one without a file only in memory.
DxfReadResult readDxfFromText(std::string_view text, const std::string* utf8Path, int slotNo, ViewSlot& slot,
                              VertexTrail& trail, const DxfReadOptions& options) {
    DxfReadResult result;
    result.opened = true;
    std::size_t start = findEntities(text);
    std::string repaired;  // the text read, when its line ends had to be repaired
    if (start == std::string::npos) {
        repaired = withCrLf(text);
        start = findEntities(repaired);
        if (start == std::string::npos) {
            result.findings.push_back(makeRunMessage(RunMessageKind::notOurForm));
            return result;
        }
        result.repairedLineEnds = true;
        if (utf8Path)
            result.rewroteFile = options.rewrite ? options.rewrite(*utf8Path, repaired)
                                                 : rewriteRepaired(*utf8Path, repaired);
        text = repaired;
    }
    result.foundEntities = true;

    const std::int32_t maxElements = elementBound(options);
    startSlot(slot, maxElements, text.size() - start);
    // The version decides by the whole text: another program may write its header after
    // the entities, and its sections are found by their pairs, not by the first line that
    // reads "ENTITIES".
    if (options.readTaggedFiles && isTaggedDxf(text)) {
        readTaggedDrawing(text, slotNo, slot, maxElements, result);
        if (result.elementLimitHit) result.findings.push_back(elementLimitFinding());
        return result;
    }
    LineCursor lines(std::string_view(text).substr(start));
    EntityReader<LineCursor> reader(lines, slotNo, slot, trail, maxElements, result);
    reader.run();
    return result;
}

}  // namespace

DxfReadResult readDxf(const std::string& utf8Path, int slotNo, ViewSlot& slot, VertexTrail& trail,
                      const DxfReadOptions& options) {
    DxfReadResult result;
    slot.elms.clear();
    // Measured before reading, so that neither the time nor the memory of a load follows a
    // file of any size.
    // Typed by the open descriptor: a folder, a FIFO or a device (even one swapped in after
    // the caller looked) is not read and never waited on.
    const OpenedFile file = openRegularFile(utf8Path);
    if (file.fd < 0) return result;
    __gnu_cxx::stdio_filebuf<char> fileBuf(file.fd, std::ios::in | std::ios::binary);  // closes fd
    // The size the system tells may be 0 for a file without end (/proc) and a file may grow
    // meanwhile: the bound holds while reading too.
    const std::uintmax_t bytes = file.size;
    auto refuseTooLarge = [&] {
        slot.elms.clear();
        result = DxfReadResult{};
        result.opened = true;
        result.tooLarge = true;
        result.findings.push_back(makeRunMessage(RunMessageKind::fileTooLarge));
        return result;
    };
    if (bytes > options.maxFileBytes) return refuseTooLarge();
    std::istream in(&fileBuf);

    // A file of the system's form names its entity section within the first block; its
    // entities are then parsed as the blocks come. Anything else (a header longer than a
    // block, line ends to repair, another DXF version for the strict reader, or, when such
    // versions are read, no version named before the entities) is read whole.
    // The header is gathered until its "ENTITIES" line, at most one default block's worth.
    StreamLines lines(streamSource(in), options.readBlockBytes, options.maxFileBytes);
    constexpr std::size_t kHeaderBytes = std::size_t{1} << 16;
    std::size_t start = std::string_view::npos;
    while (lines.fill()) {
        start = findEntities(lines.unread());
        if ((start != std::string_view::npos && start < lines.unread().size()) || lines.unread().size() >= kHeaderBytes)
            break;
    }
    const std::string_view first = lines.unread();
    // Only an "ENTITIES" line whose line end lies wholly in the block: a CR at its very end
    // may have its LF in the next one.
    const auto versionOfOurs = [&](std::string_view header) {
        // The first version pair of the whole text lies in the header then, so reading the
        // whole text would decide the same way.
        return namesDxfVersion(header) && !isTaggedDxf(header);
    };
    if (start != std::string_view::npos && start < first.size() &&
        (!options.readTaggedFiles || versionOfOurs(first.substr(0, start)))) {
        result.opened = true;
        result.foundEntities = true;
        const std::int32_t maxElements = elementBound(options);
        const std::size_t known = static_cast<std::size_t>(std::min(bytes, options.maxFileBytes));
        startSlot(slot, maxElements, known > start ? known - start : 0);
        lines.skip(start);
        EntityReader<StreamLines> reader(lines, slotNo, slot, trail, maxElements, result);
        // A large section is read in two parts, the second on another core. Declared after the
        // stream, so its thread has ended before the descriptor is closed.
        TailRead tail;
        if (bytes >= options.splitFileBytes && bytes > lines.offset() && bytes <= options.maxFileBytes) {
            if (options.splitWaits) tail.split().waitForPlace();
            tail.shared().entitiesAt = lines.offset();
            if (tail.start(file.fd, bytes, slotNo, options, slot.elms)) reader.watch(tail.split());
        }
        reader.run();
        if (reader.handedOver()) {
            tail.prepareRoomFirst(slot.elms, lines.offset(), bytes);
            tail.finish();
            const TailRead::Shared& part = tail.shared();
            if (part.overBound) return refuseTooLarge();
            // The part after the split as one reader would have read it: its groups count on
            // from the one the first part ended in, its POINTs' values go over the reference
            // point, and the bound counts both parts.
            if (part.usable && static_cast<std::uintmax_t>(slot.elmCount()) + part.attempted <
                                   static_cast<std::uintmax_t>(maxElements)) {
                std::vector<elmRecord>& more = tail.shared().slot.elms;
                if (slotNo == kLayoutSlot)
                    for (std::size_t i = 1; i < more.size(); ++i)
                        more[i].grpNo = raisedGroup(reader.groupNo(), more[i].grpNo);
                applyPointGroups(slot.elms[0], more[0], part.pointGroups);
                // The statistics go on over these records in their order.
                for (std::size_t i = 1; i < more.size(); ++i) result.stats->add(more[i]);
                slot.elms.insert(slot.elms.end(), std::make_move_iterator(more.begin() + 1),
                                 std::make_move_iterator(more.end()));
                result.droppedElements += part.result.droppedElements;
                if (part.result.extents) result.extents->include(*part.result.extents);
                result.readInTwoParts = true;
                if (part.result.endedEarly || !(reader.sectionEnded() || part.sectionEnded)) result.endedEarly = true;
            } else {
                reader.resume();
            }
        } else {
            tail.stop();
        }
        if (lines.overBound()) return refuseTooLarge();
        return result;
    }
    if (lines.overBound()) return refuseTooLarge();
    std::string text;
    if (bytes <= kMaxDxfFileBytes) text.reserve(static_cast<std::size_t>(bytes));
    text.assign(first);
    lines.skip(first.size());
    while (lines.fill()) {
        const std::string_view more = lines.unread();
        text.append(more);
        lines.skip(more.size());
    }
    if (lines.overBound()) return refuseTooLarge();
    return readDxfFromText(text, &utf8Path, slotNo, slot, trail, options);
}

DxfReadResult readDxfText(std::string text, int slotNo, ViewSlot& slot, VertexTrail& trail,
                          const DxfReadOptions& options) {
    slot.elms.clear();
    if (text.size() > options.maxFileBytes) {
        DxfReadResult result;
        result.opened = true;
        result.tooLarge = true;
        result.findings.push_back(makeRunMessage(RunMessageKind::fileTooLarge));
        return result;
    }
    return readDxfFromText(text, nullptr, slotNo, slot, trail, options);
}

DxfReadResult readDrawing(SlotDrawing drawing, ViewSlot& slot) {
    DxfReadResult result;
    result.opened = true;
    result.foundEntities = true;
    result.droppedElements = drawing.droppedElements;
    result.elementLimitHit = drawing.elementLimitHit;
    slot.elms = std::move(drawing.elms);
    if (slot.elms.empty()) slot.elms.push_back(readReferencePoint());
    if (result.elementLimitHit) result.findings.push_back(elementLimitFinding());
    return result;
}

DxfReadResult readDxf(DrawingStore& store, int slotNo, const DxfReadOptions& options) {
    return readDxf(store.dxfPath, slotNo, store.slot(slotNo), store.vertexTrail, options);
}

}  // namespace pendrake
