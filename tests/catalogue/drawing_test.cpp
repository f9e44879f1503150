// Every bundled pattern at its defaults: the drawing a run hands over equals its file read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "catalogue/catalogue_support.h"
#include "model/drawing_store.h"
#include "model/message_catalogue.h"
#include "pipeline/generation_run.h"
#include "pipeline/parameter_box.h"
#include "pipeline/preview_drawing.h"
#include "pipeline/template_file.h"
#include "pipeline/value_checks.h"
#include "support/fake_ports.h"
#include "support/read_back.h"

namespace pendrake::catalogue {
namespace {

namespace fs = std::filesystem;
using pendrake::testing::drawsAsRead;
using pendrake::testing::RecordingMessages;

// The cutting forms of generate (slot 50) and the live preview (slot 49) take these
// drawings instead of the file; the file stays what the layout window reads.
TEST(CatalogueDrawing, EveryPatternsDrawingInMemoryIsItsFileReadBack) {
    const fs::path built = fs::path(PENDRAKE_CLI).parent_path() / "temp";
    if (!fs::exists(built)) GTEST_SKIP() << "no catalogue built at " << built;
    int patterns = 0;
    for (const auto& p : bundledPatterns()) {
        const fs::path lay = built / p.type / p.group / p.path.stem();  // dat_NN.lay
        SCOPED_TRACE(lay.string());
        const TemplateRead read = readTemplateFile(lay);
        ASSERT_EQ(read.state, TemplateFileState::complete);
        const ChecksFile checks = readChecksFile(checksPathFor(lay));
        ASSERT_TRUE(checks.ok());
        const EnteredTexts boxes = defaultBoxTexts(read.tables);

        RunObserver quiet;
        GenerationRun run(read.tables, quiet);
        run.setChecks(checks);
        ASSERT_TRUE(run.prepareRun(boxes));
        const std::optional<std::string> text = run.drawDocument();
        ASSERT_TRUE(text);
        const std::optional<SlotDrawing> layout = run.drawDrawing(kLayoutSlot);
        ASSERT_TRUE(layout);
        EXPECT_GT(layout->elms.size(), 1u);
        EXPECT_TRUE(drawsAsRead(*text, *layout, kLayoutSlot));

        const PreviewDrawing preview = drawPreview(read.tables, checks, boxes);
        ASSERT_TRUE(preview.ok) << (preview.finding ? messageText(*preview.finding) : std::string());
        EXPECT_TRUE(drawsAsRead(*text, preview.drawing, kParameterSlot));
        EXPECT_TRUE(run.findings().empty());
        ++patterns;
    }
    EXPECT_GT(patterns, 0);
}

}  // namespace
}  // namespace pendrake::catalogue
