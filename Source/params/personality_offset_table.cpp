/*
 * Keeps the personality offsets within the radio family's limit and clears the buttons that need
 * several personalities once a deletion leaves fewer than two.
 */
#include "params/personality_offset_table.h"

#include "params/model_observer.h"
#include "params/record_items.h"
#include "records/programmable_buttons.h"
#include "records/radio_family.h"
#include "records/radio_wide_data.h"
#include "records/radio_wide_links.h"
#include "services/window_numbers.h"

C_PERSONALITY_OFFSET_TABLE::C_PERSONALITY_OFFSET_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field)
    : C_CELL_TABLE_PARAM(owner, row_count, field, max_personalities(radio_family), 1) {
  CreateUsedRows();
}

void C_PERSONALITY_OFFSET_TABLE::CreateRow(int row) { SetRow(row, {NewCell<C_IMAGE_OFFSET_PARAM>(owner_, 0xFFFF)}); }

void C_PERSONALITY_OFFSET_TABLE::RefreshCapacity() { SetMaxRows(max_personalities(radio_family)); }

void C_PERSONALITY_OFFSET_TABLE::Decode(C_CURSOR& cursor) {
  RefreshCapacity();
  C_CELL_TABLE_PARAM::Decode(cursor);
}

int C_PERSONALITY_OFFSET_TABLE::DeleteRow(int row) {
  // A refused deletion returns before the buttons are touched.
  if (C_CELL_TABLE_PARAM::DeleteRow(row) == 0) return 0;
  // The count is read after the deletion: going from two rows to one clears the buttons, going
  // from three to two does not.
  if (GetRowCount() <= 1) {
    if (C_RADIO_WIDE_DATA* wide = radio_wide_data_of(owner_)) {
      wide->mobile_parameters.programmable_buttons.ClearMultiPersonalityButtons();
    }
    // Both windows are refreshed even when the document yields no radio-wide data.
    model_observer().RefreshWindow(W_PROGRAMMABLE_BUTTON_PREFERRED);
    model_observer().RefreshWindow(W_PROGRAMMABLE_BUTTON_POPULAR);
  }
  return 1;
}
