// The one record writer: the generation run and the layout save write the same records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "dxf/dxf_writer.h"
#include "dxf/entity_records.h"
#include "dxf/layout_writer.h"
#include "model/constants.h"
#include "support/elements.h"

namespace pendrake {
namespace {

// The two callers differ only in the colour line: five blanks before the generation run's
// colour text, the layout's colour number alone.
std::string asLayoutColour(std::string generated, const std::string& colour) {
    // Each match is replaced in place and the search resumes at it; the shorter replacement lacks
    // the five blanks, so it cannot match again.
    const std::string from = " 62\r\n     " + colour + "\r\n";
    for (std::size_t at = generated.find(from); at != std::string::npos; at = generated.find(from, at))
        generated.replace(at, from.size(), " 62\r\n" + colour + "\r\n");
    return generated;
}

using testing::arcElm;
using testing::circleElm;
using testing::lineElm;

// Each element is written by the generation writer and by the layout appender, and the two outputs
// must match once the colour line is put in layout form.
TEST(EntityRecords, GenerationAndLayoutWriteTheSameBytes) {
    constexpr double kHuge = std::numeric_limits<double>::max();
    struct Case {
        const char* why;
        elmRecord e;
    };
    const Case cases[] = {
        {"plain values", lineElm(0, 0, 12.5, 100, 3)},
        {"thirds: rounded to four decimals from ten characters", lineElm(1.0 / 3, -2.0 / 3, 123.4567891, -0.5, 7)},
        {"exponent forms and a negative zero", lineElm(1.22460635382238E-16, 1.5E-05, -0.0, 1E12, 1)},
        {"infinite values clamp, NaN is 0", lineElm(kHuge, -kHuge, std::nan(""), 4, 2)},
        {"a line of length 0 is written by both", lineElm(3, 4, 3, 4, 5)},
        {"colour numbers of every width", lineElm(1, 2, 3, 4, -32768)},
        {"an arc across direction 0 keeps its negative start",
         arcElm(8, 2, 2, -10 * kPi / 180, 10 * kPi / 180, 1)},
        {"an arc of a quarter", arcElm(-5.25, 1E-7, 0.1, 0, kPi / 2, 6)},
        {"a circle", circleElm(1, 2, 0.25, 12)},
        {"a circle with long values", circleElm(1234567.891, -0.123456789, 2.0 / 3, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const elmRecord& e = c.e;
        // The colour is the plain decimal of colorNo, so -32768 gives "-32768" in both forms.
        const std::string colour = std::to_string(e.colorNo);
        std::string generated;
        GenerationEntityWriter w(generated);
        std::string saved;
        if (e.elmKind == elmLine) {
            // The generation writer leaves out a line of length 0 unless an arc follows.
            if (e.startX == e.endX && e.startY == e.endY) {
                // emitLine would drop this line, so the shared record writer is called directly
                // with the generation colour form.
                appendLineRecord(generated, {DxfColourForm::afterFiveBlanks, colour}, e.startX, e.startY, e.endX, e.endY);
            } else {
                w.emitLine(e.startX, e.startY, e.endX, e.endY, colour);
            }
            appendLineEntity(saved, e);
        } else if (e.elmKind == elmArc) {
            // Angles are stored in radians but emitLineArc takes degrees: -10 * kPi / 180 gives
            // -10.
            const double a1 = e.startAng * 180.0 / kPi;
            const double a2 = e.endAng * 180.0 / kPi;
            // The leading line of length zero from (0, 0) is still written, so the next step
            // erases it and leaves only the ARC record.
            w.emitLineArc(0, 0, 0, 0, e.centerX, e.centerY, e.radius, a1, a2, colour);
            generated.erase(0, generated.find("ARC\r\n"));
            appendArcEntity(saved, e);
        } else {
            w.emitCircle(e.centerX, e.centerY, e.radius, colour);
            appendCircleEntity(saved, e);
        }
        EXPECT_EQ(asLayoutColour(generated, colour), saved);
    }
}

}  // namespace
}  // namespace pendrake
