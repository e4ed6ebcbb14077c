#include "support/document_builder.h"

#include <gtest/gtest.h>

#include "records/model_table.h"
#include "support/document_setup.h"
#include "records/radio_family.h"

std::unique_ptr<C_CODEPLUG> mixed_document(int trunked, int conventional, int version) {
  auto doc = std::make_unique<C_CODEPLUG>();
  set_up_document(*doc, 4, version, std::string(static_cast<std::size_t>(trunked), 'T') +
                                        std::string(static_cast<std::size_t>(conventional), 'C'));
  return doc;
}

std::unique_ptr<C_CODEPLUG> rich_document(int trunked, int conventional, int rows, int version) {
  constexpr int BAND_BASE_UNITS = 8060;  // 403 MHz, in 50 kHz units
  edit_codeplug.header.SetVersion(version);
  auto doc = mixed_document(trunked, conventional, version);
  doc->header.band_base.SetValue(BAND_BASE_UNITS);
  for (int n = 1; n <= doc->PersonalityCount(); ++n) {
    doc->SelectPersonality(n);
    if (doc->current_kind == C_PERSONALITY::KIND_TRUNKED) {
      C_ADDRESS_BOOK& book = doc->mpt_working_copy.personality_data.address_book;
      book.table.SetReservedEntries(rows);
      book.max_number_of_entries.SetValue(rows);
      fill_lists(doc->mpt_working_copy, rows);
      // A second control-channel group (the groups are written from version 15).
      if (version >= 15) doc->mpt_working_copy.hunt_options.control_channel_data.groups.table.AppendRow();
    } else {
      fill_lists(doc->conv_working_copy, rows);
    }
  }
  doc->SelectPersonality(1);
  return doc;
}

std::vector<std::string> document_contents(C_CODEPLUG& doc) {
  std::vector<std::string> all;
  for (int n = 1; n <= doc.PersonalityCount(); ++n) {
    doc.SelectPersonality(n);
    if (doc.current_kind == C_PERSONALITY::KIND_TRUNKED) {
      doc.mpt_working_copy.hunt_options.control_channel_data.channel_list.table.FillGroupNames();
      all.push_back(contents(doc.mpt_working_copy));
    } else {
      all.push_back(contents(doc.conv_working_copy));
    }
  }
  all.push_back(contents(doc.directory.radio_wide));
  doc.SelectPersonality(1);
  return all;
}

BYTES encode_as_radio_holds(C_CODEPLUG& doc, int target, int held_version) {
  doc.context.SetEncodeVersion(target);
  // The sizes must be exact: the image fits a buffer of the header and the personality area
  // without its reserve.
  const int reserve = target < 15 ? 200 : 500;
  const int size = C_RADIO_HEADER::LONG_SIZE + doc.PersonalityAreaSize(target, true) - reserve;
  BYTES image(static_cast<std::size_t>(size), 0);
  EXPECT_TRUE(doc.EncodeImage(image.data(), image.size(), target)) << "target " << target;
  image[30] = static_cast<std::uint8_t>(held_version - 11);
  image[31] = 0;
  return image;
}

std::unique_ptr<C_CODEPLUG> decode_document(const BYTES& image) {
  auto doc = std::make_unique<C_CODEPLUG>();
  clear_decode_abort();
  clear_personality_overflow();
  doc->DecodeImage(image.data(), image.size());
  return doc;
}

namespace {

// The lists of the selected trunked personality, by the dictionary.
std::vector<C_TABLE_PARAM*> trunked_lists(C_CODEPLUG& doc) {
  std::vector<C_TABLE_PARAM*> lists;
  for (int field = 0; field < NO_FIELD; ++field) {
    if (find_field_by_number(field).kind != FIELD_KIND::TABLE) continue;
    C_PARAM* item = doc.mpt_working_copy.FindItem(field);
    if (C_TABLE_PARAM* table = item ? item->AsTable() : nullptr) lists.push_back(table);
  }
  return lists;
}

}  // namespace

bool fill_to_size(C_CODEPLUG& doc, int size, const std::function<int()>& measure) {
  for (int n = 1; n <= doc.PersonalityCount(); ++n) {
    doc.SelectPersonality(n);
    if (doc.current_kind != C_PERSONALITY::KIND_TRUNKED) continue;
    const std::vector<C_TABLE_PARAM*> lists = trunked_lists(doc);
    for (C_TABLE_PARAM* table : lists) {
      while (table->GetRowCount() < table->MaxRows() && table->InsertRow(-1) != 0) {
        if (measure() > size) {
          table->DeleteRow(table->GetRowCount() - 1);
          break;
        }
      }
    }
    if (measure() == size) return true;
    for (C_TABLE_PARAM* from : lists) {
      for (C_TABLE_PARAM* to : lists) {
        if (from == to || from->GetRowCount() == 0 || to->GetRowCount() >= to->MaxRows()) continue;
        if (from->DeleteRow(from->GetRowCount() - 1) == 0) continue;
        if (to->InsertRow(-1) != 0) {
          if (measure() == size) return true;
          to->DeleteRow(to->GetRowCount() - 1);
        }
        from->InsertRow(-1);
      }
    }
  }
  return measure() == size;
}

BYTES family4_radio_image(int trunked, int conventional, bool own_characters) {
  constexpr int FAMILY = 4, VERSION = 15;
  constexpr std::size_t HEADER = 72;
  // Version 15.2 is the minor version 2 of 15; a text capability other than 0 says that the radio
  // shows Chinese text.
  const int minor = own_characters ? 2 : 0;
  const int text_capability = own_characters ? 1 : 0;
  radio_family = FAMILY;
  edit_codeplug.header.model_number.SetText(model_of_family(FAMILY));
  edit_codeplug.header.SetVersion(VERSION);
  edit_codeplug.header.minor_version.SetValue(minor);
  edit_codeplug.header.text_capability.SetValue(text_capability);
  auto doc = mixed_document(trunked, conventional, VERSION);
  doc->header.band_base.SetValue(8060);  // 403 MHz, in 50 kHz units
  doc->header.minor_version.SetValue(minor);
  doc->header.text_capability.SetValue(text_capability);
  if (trunked > 0) {
    doc->SelectPersonality(1);
    doc->mpt_working_copy.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN)->SetCellValue(425000000, 0, 2);
  }
  if (own_characters) {
    EXPECT_EQ(doc->directory.radio_wide.sdef_chars.table.AppendRow(), 1);
  }
  BYTES image = encode_as_radio_holds(*doc, VERSION, VERSION);
  image[31] = static_cast<std::uint8_t>(minor);
  image[32] = static_cast<std::uint8_t>(text_capability);
  image[HEADER - 1] = ckh(BYTES(image.begin(), image.begin() + HEADER - 1));
  return image;
}
