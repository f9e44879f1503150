// Test helpers: a run's DXF text read back as the reader reads its file, and records compared bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dxf/dxf_reader.h"
#include "model/drawing_store.h"
#include "model/slot_drawing.h"

namespace pendrake::testing {

struct ReadBack {
    std::vector<elmRecord> elms;
    DxfReadResult result;
};

// The text (UTF-8, as drawDocument gives it) in the bytes of its file (Shift-JIS), read by
// readDxf from a file and by readDxfText from memory; the test fails when the two differ.
ReadBack readBack(const std::string& utf8Text, int slotNo, std::int32_t maxElements = kMaxSlotElements);

// Record for record and field for field, every double bit for bit; says where they part.
::testing::AssertionResult sameRecords(const std::vector<elmRecord>& expected, const std::vector<elmRecord>& actual);

// The drawing equals the text read back: the records and what the reader reports.
::testing::AssertionResult drawsAsRead(const std::string& utf8Text, const SlotDrawing& drawing, int slotNo,
                                       std::int32_t maxElements = kMaxSlotElements);

}  // namespace pendrake::testing
