// Where a table keeps its cell items: blocks of its own, taken first from the pool of the record
// being built around it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "params/cell_arena.h"
#include "params/control_chan_grp_table.h"
#include "params/string_param.h"
#include "support/image_builder.h"
#include "support/rule_fixture.h"

namespace {

// A record whose pool is declared ahead of its table, as a trunked personality declares it.
struct POOLED_RECORD {
  explicit POOLED_RECORD(CODEPLUG_CONTEXT* owner)
      : count(owner, NO_FIELD, 1, 16, 1, 0x1F, 1),
        current(owner, NO_FIELD, 0, 16, 1, 0xF0, 0),
        groups(owner, &count, FIELD::CONTROL_CHAN_GRP_TBL, &current) {
    pool.Close();
  }
  bool Holds(const void* item) const {
    const auto* at = static_cast<const char*>(item);
    return at >= reinterpret_cast<const char*>(this) && at < reinterpret_cast<const char*>(this + 1);
  }

  C_CELL_POOL_OF<1024> pool;  // room for the table's first block, not its second
  C_BYTE_PARAM count;
  C_BYTE_PARAM current;
  C_CONTROL_CHAN_GRP_TABLE groups;
};

class CellStorage : public C_RULE_FIXTURE {};

// A cell with a destructor of its own, counting the cells destroyed.
class C_COUNTED_CELL : public C_BYTE_PARAM {
 public:
  KPV_DESTROYED_AS_CELL(C_COUNTED_CELL)
  C_COUNTED_CELL(CODEPLUG_CONTEXT* owner, int* destroyed)
      : C_BYTE_PARAM(owner, NO_FIELD, 0, 255, 1, 0xFF, 0), destroyed_(destroyed) {}
  ~C_COUNTED_CELL() { ++*destroyed_; }

 private:
  int* destroyed_;
};

class C_COUNTED_TABLE : public C_CELL_TABLE_PARAM {
 public:
  C_COUNTED_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* count, int* destroyed)
      : C_CELL_TABLE_PARAM(owner, count, FIELD::TEXT_RELATED_STATUS, 8, 3), destroyed_(destroyed) {}
  void CreateRow(int row) override {
    SetRow(row, {NewCell<C_BYTE_PARAM>(Owner(), NO_FIELD, 0, 255, 1, 0xFF, 0), NewCell<C_COUNTED_CELL>(Owner(), destroyed_),
                 NewCell<C_FIXED_STRING_PARAM>(Owner(), NO_FIELD, TEXT_LENGTH, CHAR_CLASS::DOUBLE_BYTE)});
  }
  static constexpr int TEXT_LENGTH = 40;  // beyond what a string holds without storage of its own

 private:
  int* destroyed_;
};

TEST_F(CellStorage, ATableBuiltWithinAPoolTakesItsFirstBlockFromItAndTheHeapBeyond) {
  auto record = std::make_unique<POOLED_RECORD>(owner);
  C_CONTROL_CHAN_GRP_TABLE& groups = record->groups;
  // The row the list holds from the start lies in the record's own bytes.
  ASSERT_EQ(groups.GetRowCount(), 1);
  EXPECT_TRUE(record->Holds(groups.Cell(0, 0)));
  EXPECT_EQ(C_CELL_POOL::Building(), nullptr);

  // A full list outgrows the pool: the rows beyond it live on the heap, every one whole.
  auto decode_rows = [&](int rows) {
    C_IMAGE_BUILDER image;
    for (int r = 0; r < rows; ++r) image.u8(r).text("GROUP " + std::to_string(r), C_CONTROL_CHAN_GRP_TABLE::NAME_LENGTH);
    groups.DeleteAllRows();
    record->count.SetValue(rows);
    C_CURSOR at(image.data().data(), image.size());
    groups.Decode(at);
    ASSERT_FALSE(decode_aborted());
  };
  decode_rows(groups.MaxRows());
  EXPECT_FALSE(record->Holds(groups.Cell(groups.MaxRows() - 1, 1)));
  for (int r = 1; r < groups.MaxRows(); ++r) {  // row 0 is always the group of all
    EXPECT_EQ(groups.GetCellText(r, 1), "GROUP " + std::to_string(r));
  }

  // Emptied and filled again, the table starts over in its first block.
  decode_rows(2);
  EXPECT_TRUE(record->Holds(groups.Cell(1, 1)));
  EXPECT_EQ(groups.GetCellText(1, 1), "GROUP 1");

  // A table built once the pool is closed keeps to the heap.
  C_BYTE_PARAM count(owner, NO_FIELD, 1, 16, 1, 0x1F, 1);
  C_BYTE_PARAM current(owner, NO_FIELD, 0, 16, 1, 0xF0, 0);
  C_CONTROL_CHAN_GRP_TABLE later(owner, &count, FIELD::CONTROL_CHAN_GRP_TBL, &current);
  EXPECT_FALSE(record->Holds(later.Cell(0, 0)));
  // The record goes with the pooled blocks and the heap blocks (the sanitizer build checks that
  // only the heap blocks are freed).
  record.reset();
}

// Cells are destroyed in place: a cell holding storage of its own is destroyed once whichever way
// its row goes (deleted, built again, the table emptied or destroyed), and the sanitizer build
// finds no text of a string cell left behind.
TEST_F(CellStorage, CellsHoldingStorageAreDestroyedOnceWhicheverWayTheirRowGoes) {
  int destroyed = 0;
  C_BYTE_PARAM count(owner, NO_FIELD, 0, 8, 1, 0xFF, 0);
  {
    C_COUNTED_TABLE table(owner, &count, &destroyed);
    for (int r = 0; r < 4; ++r) {
      ASSERT_EQ(table.InsertRow(-1), 1);
      table.SetCellText(std::string(C_COUNTED_TABLE::TEXT_LENGTH, 'A' + r), r, 2);
    }
    EXPECT_EQ(table.GetCellText(3, 2), std::string(C_COUNTED_TABLE::TEXT_LENGTH, 'D'));
    table.DeleteRow(1);
    EXPECT_EQ(destroyed, 1);
    table.CreateRow(0);  // its cells built again
    EXPECT_EQ(destroyed, 2);
    table.DeleteAllRows();
    EXPECT_EQ(destroyed, 5);
    ASSERT_EQ(table.InsertRow(-1), 1);
  }
  EXPECT_EQ(destroyed, 6);
}

}  // namespace
