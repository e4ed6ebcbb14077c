#pragma once
// Documents for whole-image tests: the model of a radio family, documents with personalities of
// both kinds, lists filled with rows, and the image a radio holds after a write.

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "params/field_info.h"
#include "params/param.h"
#include "params/table_param.h"
#include "records/codeplug.h"
#include "support/document_setup.h"
#include "support/image_builder.h"


// A document of a family-4 model holding `trunked` trunked and then `conventional` conventional
// personalities, built through the list operations; personality 1 is selected.
std::unique_ptr<C_CODEPLUG> mixed_document(int trunked, int conventional, int version = 13);

// A document like mixed_document whose personalities hold every record, with `rows` rows in each
// list that takes them (the address book reserves its entries for them) and a band base to count
// the channels from; from version 15 its trunked personalities hold a second control-channel
// group. edit_codeplug's version is set to the data's first, as a load does.
std::unique_ptr<C_CODEPLUG> rich_document(int trunked, int conventional, int rows, int version);

// Encodes a document at a target version into a buffer of exactly the image's size. The header is
// never written to a radio: the radio keeps its own, which says the version of the data it holds,
// so the image gets that one.
BYTES encode_as_radio_holds(C_CODEPLUG& doc, int target, int held_version);

// The data a family-4 radio keeps at codeplug version 15 (its header of 72 bytes with its check
// byte, then the personality area), of a mixed_document whose channels lie in the band; the
// radio family, model and version of edit_codeplug are set to the radio's, as a read does. With
// `own_characters` the data are of version 15.2 for a radio that shows Chinese text, and keep the
// radio's own characters: their list holds its row 0 and no character yet.
BYTES family4_radio_image(int trunked, int conventional, bool own_characters = false);

// Decodes an image into a fresh document, as a load does (the decode flags cleared first).
std::unique_ptr<C_CODEPLUG> decode_document(const BYTES& image);

// Adds rows to every list that a record holder (a personality, the radio-wide data) answers
// through its dictionary fields, up to `rows` rows or the list's capacity, as the list's insert
// command does; a list that refuses a row stays as it is.
template <class HOLDER>
void fill_lists(HOLDER& holder, int rows) {
  for (int field = 0; field < NO_FIELD; ++field) {
    if (find_field_by_number(field).kind != FIELD_KIND::TABLE) continue;
    C_PARAM* item = holder.FindItem(field);
    C_TABLE_PARAM* table = item ? item->AsTable() : nullptr;
    if (!table) continue;
    while (table->GetRowCount() < table->MaxRows() && table->GetRowCount() < rows) {
      if (table->InsertRow(-1) == 0) break;
    }
  }
}

// Fills the lists of a document's trunked personalities, one personality after another, until
// `measure` answers exactly `size`: rows are added while they fit, and a last shortfall smaller
// than any row is made up by moving a row of one list to a list whose rows are that much larger.
// False when the document cannot reach the size.
bool fill_to_size(C_CODEPLUG& doc, int size, const std::function<int()>& measure);

// The values of every item and list cell a record holder answers through the dictionary, a field
// a line.
template <class HOLDER>
std::string contents(HOLDER& holder) {
  std::ostringstream out;
  for (int field = 0; field < NO_FIELD; ++field) {
    C_PARAM* item = holder.FindItem(field);
    if (!item) continue;
    out << field << ":";
    if (C_TABLE_PARAM* table = item->AsTable()) {
      for (int r = 0; r < table->GetRowCount(); ++r) {
        for (int c = 0; c < table->Columns(); ++c) {
          const C_PARAM* cell = table->Cell(r, c);
          if (cell) out << (cell->IsText() ? cell->GetText() : std::to_string(cell->GetValue())) << ",";
        }
        out << ";";
      }
    } else {
      out << (item->IsText() ? item->GetText() : std::to_string(item->GetValue()));
    }
    out << "\n";
  }
  return out.str();
}

// The contents of every personality of a document in list order, then of its radio-wide data.
// The control channel list shows the names of its channels' groups, as the list's check fills
// them in for the personality being edited.
std::vector<std::string> document_contents(C_CODEPLUG& doc);
