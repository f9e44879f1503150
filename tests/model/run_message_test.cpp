// The text of a run message as the user reads it: the table's name and the row.
#include <gtest/gtest.h>

#include <string>

#include "base/number_text.h"
#include "model/message_catalogue.h"
#include "model/run_message.h"

namespace pendrake {
namespace {

TEST(ErrorValue, RowOfTheTextIsItsShortNumberText) {
    // The row is written as a short number text after the blank of its plus sign; every
    // row an int16 indNo can name must read the same.
    for (int indNo = -32768; indNo <= 32767; ++indNo) {
        const RunMessage m = makeRunMessage(RunMessageKind::divideByZero, MessageTable::main, indNo);
        const int row = indNo + 1;
        const std::string expected = "0で割っているものがあります・・メインの表の" + std::string(row >= 0 ? " " : "") +
                                     shortNumberText(row) + "行目";
        ASSERT_EQ(messageText(m), expected) << indNo;
    }
}

}  // namespace
}  // namespace pendrake
