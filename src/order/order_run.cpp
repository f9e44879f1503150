// An order's lines checked, its parts made by worker threads, and every file put in place in one batch.
#include "order/order_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "base/number_chars.h"
#include "base/number_text.h"
#include "base/utf8_path.h"
#include "pipeline/parameter_box.h"
#include "pipeline/template_file.h"
#include "pipeline/value_checks.h"
#include "view/headless_hooks.h"

namespace pendrake {

namespace fs = std::filesystem;

namespace {

// A template read once for all the lines that name it; the workers only read it.
struct LoadedPattern {
    // Both members are filled before any worker starts; workers only read them through the Job's
    // pointer.
    TemplateTables tables;
    ChecksFile checks;
};

// A line that passed the checks of the order, waiting to be made.
struct Job {
    const OrderLine* line = nullptr;
    const LoadedPattern* pattern = nullptr;
    std::string templatePath;
    long long quantity = 0;
    // This is the line's index in order.lines. It keys both the refusals and the batch stage, so
    // results are reported in file order.
    std::size_t order = 0;  // the line's place in the file
};

// What a worker made of a job.
struct Made {
    bool written = false;
    PartFigures figures;
    std::vector<RunMessage> findings;
    // Read only when written is false. It stays runStopped when the run or the part text failed;
    // the reasons are then in findings.
    LineProblem problem = LineProblem::runStopped;
    std::string detail;
};

// Only ASCII letters are folded, so names that differ only in ASCII case count as duplicates.
std::string foldedCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The text is limited to seven characters, so the digits cannot overflow before the range check. A
// sign, a decimal point or zero is refused.
std::optional<long long> quantityOf(const std::string& text) {
    const std::string t = asciiNumberText(text);
    if (t.empty() || t.size() > 7) return std::nullopt;
    long long q = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        q = q * 10 + (c - '0');
    }
    if (q < 1 || q > kMaxOrderQuantity) return std::nullopt;
    return q;
}

bool endsWithLay(const std::string& s) {
    return s.size() >= 4 && foldedCase(s.substr(s.size() - 4)) == ".lay";
}

// One part: the run, the drawing in a store of its own, the text staged in the batch.
Made makePart(const Job& job, const fs::path& dir, bool mark, FileBatch& batch) {
    Made made;
    EnteredTexts boxes = defaultBoxTexts(job.pattern->tables);
    for (std::size_t v = 0; v < boxes.size(); ++v)
        if (!job.line->values[v].empty()) boxes[v] = job.line->values[v];
    RunObserver quiet;
    GenerationRun run(job.pattern->tables, quiet);
    run.setChecks(job.pattern->checks);
    auto store = std::make_unique<DrawingStore>();
    HeadlessHooks hooks;
    if (!runIntoLayout(run, boxes, job.templatePath, *store, hooks, made.findings)) return made;
    const std::string markText = mark ? partMarkText(job.line->name, job.quantity) : std::string();
    // When partText gives nothing, this is reported as coordinatesTooLarge on the part's file
    // name, and problem stays runStopped.
    std::optional<PartText> part = partText(store->slot(kLayoutSlot), hooks.shown, markText);
    if (!part) {
        made.findings.push_back(makePathMessage(RunMessageKind::coordinatesTooLarge, job.line->name + ".dxf"));
        return made;
    }
    // The file is staged under the line's index. It is put in place only by the commit at the end
    // of writeOrder.
    const FileWriteResult staged = batch.stage(job.order, dir / pathFromUtf8(job.line->name + ".dxf"), part->text);
    if (!staged.ok) {
        made.problem = LineProblem::notWritten;
        made.detail = staged.error;
        return made;
    }
    made.written = true;
    made.figures = part->figures;
    return made;
}

}  // namespace

// A pattern ending in .lay, in any case, is a file path, taken under the order folder unless it is
// absolute. Any other pattern is a catalogue name. For a catalogue name that is absolute, has a
// root name or has a ".." part, the result is an empty path, which writeOrder reports as
// patternMissing with the pattern text.
fs::path patternPath(const std::string& pattern, const OrderSettings& settings) {
    if (endsWithLay(pattern)) {
        const fs::path p = pathFromUtf8(pattern);
        return p.is_absolute() ? p : settings.orderFolder / p;
    }
    const fs::path p = pathFromUtf8(pattern);
    if (p.is_absolute() || p.has_root_name()) return {};
    for (const auto& part : p)
        if (part == "..") return {};
    return settings.catalogueFolder / pathFromUtf8(pattern + ".lay");
}

// The checks run in this order, so ".a/b" is unsafeName, not hiddenName. The length limit leaves
// room for ".dxf": 251 bytes pass, 252 are longName.
std::optional<LineProblem> nameProblem(const std::string& name) {
    if (name.empty()) return LineProblem::noName;
    if (name.find("..") != std::string::npos) return LineProblem::unsafeName;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return LineProblem::unsafeName;
    }
    if (name.front() == '.') return LineProblem::hiddenName;
    if (name.size() + 4 > 255) return LineProblem::longName;
    return std::nullopt;
}

OrderReport writeOrder(const OrderFile& order, const fs::path& dir, const OrderSettings& settings,
                       const OrderProgress& progress) {
    OrderReport report;
    // The order's own checks, line by line in file order; templates read once each.
    std::map<fs::path, std::unique_ptr<LoadedPattern>> patterns;
    // The name is claimed before the quantity and pattern are checked. A later line with the same
    // name is therefore a duplicate even if this line is refused, and the refusal's other field
    // gives this line's number.
    std::map<std::string, int> names;  // folded name -> its line
    std::vector<Job> jobs;
    std::vector<std::optional<LineRefusal>> refusals(order.lines.size());
    for (std::size_t i = 0; i < order.lines.size(); ++i) {
        const OrderLine& line = order.lines[i];
        auto refuse = [&](LineProblem problem, std::string detail = {}, int other = 0) {
            refusals[i] = LineRefusal{line.lineNo, line.name, problem, std::move(detail), other, {}};
        };
        if (const auto problem = nameProblem(line.name)) {
            refuse(*problem);
            continue;
        }
        const auto [at, fresh] = names.emplace(foldedCase(line.name), line.lineNo);
        if (!fresh) {
            refuse(LineProblem::duplicateName, {}, at->second);
            continue;
        }
        const auto quantity = quantityOf(line.quantity);
        if (!quantity) {
            refuse(LineProblem::badQuantity, line.quantity);
            continue;
        }
        if (line.pattern.empty()) {
            refuse(LineProblem::noPattern);
            continue;
        }
        const fs::path path = patternPath(line.pattern, settings);
        auto found = patterns.find(path);
        if (found == patterns.end()) {
            std::unique_ptr<LoadedPattern> loaded;
            std::error_code ec;
            // loaded stays null for an empty path, for a path that is not a regular file, and for
            // a read that reports the template missing.
            if (!path.empty() && fs::is_regular_file(path, ec)) {
                TemplateRead read = readTemplateFile(path);
                if (read.state != TemplateFileState::missing) {
                    loaded = std::make_unique<LoadedPattern>();
                    loaded->tables = std::move(read.tables);
                    loaded->checks = readChecksFile(checksPathFor(path));
                }
            }
            // Failures are cached as null too, so each path is tried once however many lines name
            // it.
            found = patterns.emplace(path, std::move(loaded)).first;
        }
        if (!found->second) {
            refuse(LineProblem::patternMissing, path.empty() ? line.pattern : utf8FromPath(path));
            continue;
        }
        if (!found->second->checks.ok()) {
            std::string why;
            for (const auto& e : found->second->checks.errors) why += (why.empty() ? "" : "; ") + e;
            refuse(LineProblem::checksUnusable, why);
            continue;
        }
        jobs.push_back({&line, found->second.get(), utf8FromPath(path), *quantity, i});
    }

    // The parts, made by workers that each take the next job; each result has its own place.
    FileBatch batch;
    // There is one result slot per job, written only by the worker that took that job.
    std::vector<Made> made(jobs.size());
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    auto worker = [&] {
        for (;;) {
            // fetch_add hands each index to exactly one worker. A worker stops at the first index
            // past the jobs.
            const std::size_t k = next.fetch_add(1);
            if (k >= jobs.size()) return;
            made[k] = makePart(jobs[k], dir, settings.mark, batch);
            const std::lock_guard<std::mutex> lock(doneMutex);
            ++done;
            doneChanged.notify_one();
        }
    };
    // hardware_concurrency may return 0, hence the minimum of one. The count is capped at the
    // number of jobs; with no jobs, one thread starts and returns at once.
    unsigned threads = settings.jobs != 0 ? settings.jobs : std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(jobs.size(), 1)));
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    {
        std::unique_lock<std::mutex> lock(doneMutex);
        while (done < jobs.size()) {
            // The timeout wakes the loop every 100 ms even without a notify, so progress is
            // reported regularly.
            doneChanged.wait_for(lock, std::chrono::milliseconds(100));
            if (progress) {
                const std::size_t now = done;
                // The lock is released around the callback so that workers finishing jobs are not
                // held up by it.
                lock.unlock();
                progress(now, jobs.size());
                lock.lock();
            }
        }
    }
    // Joining is required before the pool is destroyed, because destroying a joinable std::thread
    // terminates the program.
    for (std::thread& t : pool) t.join();

    for (std::size_t k = 0; k < jobs.size(); ++k) {
        const Job& job = jobs[k];
        Made& m = made[k];
        // A failed part fills its line's empty refusal slot and carries the run's findings.
        if (!m.written) {
            refusals[job.order] =
                LineRefusal{job.line->lineNo, job.line->name, m.problem, m.detail, 0, std::move(m.findings)};
            continue;
        }
        WrittenPart w;
        w.lineNo = job.line->lineNo;
        w.name = job.line->name;
        w.pattern = job.line->pattern;
        w.material = job.line->material;
        w.thickness = job.line->thickness;
        w.file = job.line->name + ".dxf";
        w.quantity = job.quantity;
        w.figures = m.figures;
        w.notes = std::move(m.findings);
        report.written.push_back(std::move(w));
    }
    // Refusals from the checks and from the workers share one vector indexed by line, so
    // report.refused lists them in file order.
    for (auto& r : refusals)
        if (r) report.refused.push_back(std::move(*r));
    // The parts list last in the batch, so it is never in place before its parts.
    report.commit = batch.stage(order.lines.size(), dir / kPartsListName, partsListText(report.written));
    // The batch is committed only when staging the parts list worked. Otherwise report.commit
    // holds the staging error.
    if (report.commit.ok) report.commit = batch.commit();
    return report;
}

// Written as UTF-8 with a byte order mark and CR LF line ends, one row per written part in report
// order. Text fields go through csvField; numbers are written plainly.
std::string partsListText(const std::vector<WrittenPart>& parts) {
    std::string out = "\xEF\xBB\xBF"
                      "name,pattern,qty,material,thickness,width_mm,height_mm,area_mm2,cut_length_mm,pierces,"
                      "bend_lines,bend_length_mm,file\r\n";
    for (const WrittenPart& p : parts) {
        const PartFigures& f = p.figures;
        out += csvField(p.name) + "," + csvField(p.pattern) + "," + std::to_string(p.quantity) + "," +
               csvField(p.material) + "," + csvField(p.thickness) + "," + plainNumberText(f.width) + "," +
               plainNumberText(f.height) + "," + plainNumberText(f.area) + "," + plainNumberText(f.cutLength) + "," +
               std::to_string(f.pierces) + "," + std::to_string(f.bendLines) + "," + plainNumberText(f.bendLength) +
               "," + csvField(p.file) + "\r\n";
    }
    return out;
}

}  // namespace pendrake
