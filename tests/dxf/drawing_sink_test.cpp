// The drawing sink against the text form: the same calls give the records the reader makes of the text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "dxf/drawing_sink.h"
#include "dxf/dxf_writer.h"
#include "support/fake_ports.h"
#include "support/presented.h"
#include "support/read_back.h"

namespace pendrake {
namespace {

using namespace pendrake::testing;

// One scenario of sink calls, played both into the in-memory sink and into the text writer so that
// the two results can be compared. maxElements is the element bound given to the sink and to the
// reader of the text alike. It defaults to the slot's own bound, and a few cases lower it.
struct SinkCase {
    const char* what;
    std::function<void(EntitySink&)> draw;
    std::int32_t maxElements = kMaxSlotElements;
};

// Builds the text form of a case: the header text, then the same calls replayed through
// GenerationEntityWriter (which appends to text), then the footer. The reader's records for this
// text are what the sink must match.
std::string textOf(const SinkCase& c) {
    std::string text = dxfHeaderText();
    GenerationEntityWriter writer(text);
    c.draw(writer);
    return text + dxfFooterText();
}

// Non-finite values are passed as coordinates so the sink has to drop or keep exactly what the
// reader does with the number text written for them.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Cases that end in a number run with that element bound; all others use kMaxSlotElements.
const SinkCase kCases[] = {
    {"plain lines, circles and arcs",
     [](EntitySink& s) {
         s.emitLine(0, 0, 10, 0, "1");
         s.emitCircle(5, 5, 2.5, "3");
         s.emitLineArc(10, 0, 20, 0, 20, 5, 5, 270, 360, "2");
     }},
    {"values that their number text rounds or cuts",
     [](EntitySink& s) {
         s.emitLine(1.0 / 3, 2.0 / 3 * 1e6, 0.1 + 0.2, 123456789.123456789, "1");
         s.emitLine(1e-7, -1e-7, 9999999999.99999, -999999999.999995, "1");
         s.emitLine(-0.0, 0.0000005, 4.4999995, 1e15, "1");
         s.emitCircle(-1.0 / 7, 2.0000004999, 0.0000001, "1");
         s.emitCircle(0.5e-4, 1.23456789012345e-5, 12345.6789012345, "1");
     }},
    {"values beyond a drawing or not numbers are dropped or read as the text says",
     [](EntitySink& s) {
         s.emitLine(1.5e12, 0, 1, 1, "1");
         s.emitLine(kNaN, 0, 1, 1, "1");
         s.emitLine(kInf, 0, 1, 1, "1");
         s.emitCircle(0, 0, -2, "1");
         s.emitCircle(0, 0, 1e12, "1");
         s.emitLine(0, 0, 1, 1, "1");
     }},
    {"points group the elements after them and become the reference point",
     [](EntitySink& s) {
         s.emitLine(0, 0, 1, 0, "1");
         s.emitPoint(3.25, -4.5, "6");
         s.emitLine(0, 0, 2, 0, "2");
         s.emitPoint(1, 1, "1");
         s.emitPoint(2, 2, "3");
         s.emitCircle(1, 1, 1, "4");
     }},
    {"a point beyond a drawing keeps the reference point as it was, and still opens a group",
     [](EntitySink& s) {
         s.emitPoint(1, 2, "5");
         s.emitPoint(2e13, 0, "7");
         s.emitLine(0, 0, 1, 1, "1");
     }},
    {"arcs of every turn, and angles beyond the bound",
     [](EntitySink& s) {
         s.emitLineArc(0, 0, 0, 0, 0, 0, 1, 0, 0, "1");
         s.emitLineArc(0, 0, 1, 0, 0, 0, 1, 350, 10, "1");
         s.emitLineArc(0, 0, 1, 0, 0, 0, 1, -30, 30, "1");
         s.emitLineArc(0, 0, 1, 0, 0, 0, 1, 3599.9999999, 3600, "1");
         s.emitLineArc(0, 0, 1, 0, 0, 0, 1, 3600.000001, 0, "1");
         s.emitLineArc(0, 0, 1, 0, 0, 0, -1, 0, 90, "1");
         s.emitLineArc(0, 0, 1, 0, 0, 0, 2, 90.0000004, 179.9999996, "1");
         s.emitLineArc(0, 0, 1, 0, 0, 0, 2, 359.9999999, 0.0000001, "1");
     }},
    {"colour texts as the reader's whole-number rule maps them",
     [](EntitySink& s) {
         for (const char* colour : {"7", "2.5", "3.5", "  12 ", "abc", "", "70000", "-70000", "1E2", "5あ", "\n4",
                                    "1.4999999", "-0", "+3", ".5", "1 2"})
             s.emitLine(0, 0, 1, 1, colour);
         s.emitPoint(0, 0, "9.5");
     }},
    {"a line of length 0 is left out, one that rounds to length 0 is not",
     [](EntitySink& s) {
         s.emitLine(1, 1, 1, 1, "1");
         s.emitLine(1, 1, 1.0000000001, 1, "1");
     }},
    {"the bound refuses the rest, points too",
     [](EntitySink& s) {
         // Five lines against a bound of 4. The point and the circle come after the bound is
         // reached, so the sink must refuse them just as the reader refuses their records.
         for (int i = 0; i < 5; ++i) s.emitLine(0, 0, i + 1, 1, "1");
         s.emitPoint(9, 9, "2");
         s.emitCircle(0, 0, 1, "1");
     },
     4},
    {"the bound falls between the line and the arc of a corner",
     [](EntitySink& s) {
         // With a bound of 3, the bound is reached between the two elements that emitLineArc
         // gives. The sink must keep the line and refuse the arc, as the reader does.
         s.emitLine(0, 0, 1, 1, "1");
         s.emitLineArc(0, 0, 1, 0, 0, 0, 1, 0, 90, "1");
     },
     3},
    {"a rollback drops the records, groups, reference point and bound after its mark",
     [](EntitySink& s) {
         s.emitPoint(1, 1, "2");
         s.emitLine(0, 0, 1, 1, "1");
         // The same mark is rolled back to twice, so a mark stays usable after one rollback. What
         // remains is the first point and line, then the point and circle added after the last
         // rollback.
         const EntitySink::Mark m = s.mark();
         s.emitPoint(5, 5, "3");
         s.emitLine(0, 0, 2, 2, "1");
         s.emitLine(0, 0, 3, 3, "1");
         s.emitLine(0, 0, 4, 4, "1");
         s.rollback(m);
         s.emitLine(0, 0, 5, 5, "4");
         s.rollback(m);
         s.emitPoint(7, 7, "5");
         s.emitCircle(0, 0, 1, "6");
     },
     4},
};

// Each case runs in both the layout and the parameter slot, because group numbers differ between
// slots. heldAsRead must hold, and the drawing taken from the sink must draw as the reader draws
// the text of the same calls.
TEST(DrawingSink, HoldsWhatTheReaderMakesOfTheTextOfTheSameCalls) {
    for (const auto& c : kCases) {
        for (const int slot : {kLayoutSlot, kParameterSlot}) {
            SCOPED_TRACE(std::string(c.what) + ", slot " + std::to_string(slot));
            DrawingEntitySink sink(slot, c.maxElements);
            c.draw(sink);
            EXPECT_TRUE(sink.heldAsRead());
            EXPECT_TRUE(drawsAsRead(textOf(c), sink.take(), slot, c.maxElements));
        }
    }
}

// A colour text holding CR splits into several lines in the text form, so the sink does not claim
// its records as read. Its drawing is instead the one drawingOfText makes by reading that text.
TEST(DrawingSink, AColourWithALineEndIsLeftToTheReaderOfTheText) {
    const SinkCase c{"colour texts with CR",
                     [](EntitySink& s) {
                         s.emitLine(0, 0, 1, 1, "3");
                         s.emitLine(0, 0, 2, 2, "4\r10\r\n77");
                         s.emitPoint(1, 1, "5\r");
                         s.emitCircle(0, 0, 1, "6");
                     }};
    for (const int slot : {kLayoutSlot, kParameterSlot}) {
        DrawingEntitySink sink(slot);
        c.draw(sink);
        EXPECT_FALSE(sink.heldAsRead());
        EXPECT_TRUE(drawsAsRead(textOf(c), drawingOfText(textOf(c), slot), slot));
    }
    // A rollback to before the colour makes the drawing the sink's own again.
    DrawingEntitySink sink(kLayoutSlot);
    // The mark is taken before any element, so rolling back removes the CR colour and the sink's
    // records count as read again.
    const EntitySink::Mark m = sink.mark();
    sink.emitLine(0, 0, 1, 1, "4\r5");
    sink.rollback(m);
    EXPECT_TRUE(sink.heldAsRead());
}

// The colour under test sits on a point after a line with a plain colour. Only the last two byte
// strings are expected to be unwritable.
TEST(DrawingSink, SaysWhetherEveryColourTextFitsTheFilesCodePage) {
    struct Case {
        const char* colour;
        bool writable;
    } cases[] = {{"7", true}, {"あ", true}, {"\xF0\x9F\x98\x80", false}, {"\xff", false}};
    for (const auto& c : cases) {
        DrawingEntitySink sink(kLayoutSlot);
        sink.emitLine(0, 0, 1, 1, "1");
        sink.emitPoint(0, 0, c.colour);
        EXPECT_EQ(sink.take().colourTextsWritable, c.writable) << c.colour;
    }
}

TEST(DrawingSink, LoadingTheDrawingReportsTheBoundAsTheReaderDoes) {
    // Bound of 2 with three lines. Loading the taken drawing must stop at 2 elements and raise
    // elementLimitHit.
    DrawingEntitySink sink(kLayoutSlot, 2);
    sink.emitLine(0, 0, 1, 1, "1");
    sink.emitLine(0, 0, 2, 2, "1");
    sink.emitLine(0, 0, 3, 3, "1");
    ViewSlot slot;
    RecordingMessages messages;
    const DxfReadResult r = testing::presented(messages, readDrawing(sink.take(), slot));
    EXPECT_TRUE(r.elementLimitHit);
    EXPECT_EQ(slot.elmCount(), 2);

    // The same three lines as text, read with maxElements 2, must show a message with the same
    // text and title as loading the sink's drawing.
    std::string text = dxfHeaderText();
    GenerationEntityWriter writer(text);
    for (double x : {1.0, 2.0, 3.0}) writer.emitLine(0, 0, x, x, "1");
    text += dxfFooterText();
    ViewSlot read;
    VertexTrail trail;
    RecordingMessages readMessages;
    DxfReadOptions options;
    options.maxElements = 2;
    testing::presented(readMessages, readDxfText(text, kLayoutSlot, read, trail, options));
    ASSERT_EQ(messages.shown.size(), 1u);
    ASSERT_EQ(readMessages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, readMessages.shown[0].text);
    EXPECT_EQ(messages.shown[0].title, readMessages.shown[0].title);
}

}  // namespace
}  // namespace pendrake
