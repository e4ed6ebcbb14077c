// The lists of the window sources against the items they edit: every choice a form leaves open
// names a value that the field's item takes at the version of the data, for every list of every
// form and of the details window, at each version a form shows; and a choice that a list's cell
// refuses names the choices the cell takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forms/conv_details_window.h"
#include "forms/field_dictionary.h"
#include "forms/field_editor.h"
#include "forms/form_fixture.h"
#include "forms/scalar_editors.h"
#include "kit/combo_box.h"
#include "kit/table.h"
#include "params/param.h"
#include "params/status.h"
#include "params/table_param.h"
#include "records/radio_family.h"

namespace {

// The data a form shows: a radio read and a complete file give version 13 or later, a network of
// the older file formats 12, a new document 15; and 15.2 on a radio that shows double-byte text.
struct SHOWN_DATA {
  int version;
  int minor;
  int capability;
};
constexpr SHOWN_DATA shown_data[] = {{12, 0, 0}, {13, 0, 0}, {14, 0, 0}, {15, 0, 0}, {15, 2, 1}, {16, 0, 1}};

// The settings that open the lists other settings close: the call limits, the MAP27 interfaces,
// extended background hunting, open channel mode and voice storage.
constexpr std::pair<int, int> switches_on[] = {
    {FIELD::CLIM_ENABLE, 1},          {FIELD::CONV_INTERFACE_ENABLED, 1}, {FIELD::MPT_MAP27_ENABLE, 1},
    {FIELD::BACKGROUND_HUNT, 2},      {FIELD::OPEN_CHANNEL_MODE, 1},      {FIELD::VOICE_STORAGE_ENABLE, 1},
};

// The radio family whose forms a window is: the button forms are each a family's.
int family_of(int number) {
  switch (number) {
    case W_PROGRAMMABLE_BUTTON_POPULAR: return 1;
    case W_PROGRAMMABLE_BUTTON_PREFERRED: return 2;
    default: return 4;
  }
}

// The model classes of the loaded model, put back afterwards.
struct MODEL_CLASSES {
  explicit MODEL_CLASSES(unsigned flags) { model_class_flags = flags; }
  ~MODEL_CLASSES() { model_class_flags = saved; }
  unsigned saved = model_class_flags;
};

void each_object(UI_WINDOW_OBJECT* object, const std::function<void(UI_WINDOW_OBJECT*)>& visit) {
  for (UI_WINDOW_OBJECT* child = object->First(); child; child = child->Next()) {
    visit(child);
    each_object(child, visit);
  }
}

// The test status of a list's value: of its item, or of its cell in the current row of its table
// (the first row for a column, the row the details window shows for a details cell); -1 when there
// is no item to test.
int tested(const C_FIELD_INFO& entry, int value, int details_row) {
  if (entry.flags & (FIELD_FLAG::TABLE_COLUMN | FIELD_FLAG::DETAILS_CELL)) {
    const bool column = (entry.flags & FIELD_FLAG::TABLE_COLUMN) != 0;
    C_PARAM* list = column ? find_field_by_number(linked_table(entry.field_number)).edit_item : entry.edit_item;
    C_TABLE_PARAM* table = list ? list->AsTable() : nullptr;
    if (!table) return -1;
    const int row = column ? 0 : details_row;
    if (row < 0 || row >= table->GetRowCount()) return -1;
    return table->TestCellValue(value, row, static_cast<int>(entry.flags & FIELD_FLAG::COLUMN_MASK), false);
  }
  return entry.edit_item ? entry.edit_item->TestValue(value, false) : -1;
}

}  // namespace

class ChoiceLists : public ::testing::TestWithParam<const char*> {};

TEST_P(ChoiceLists, EveryChoiceAFormOffersIsOneItsItemTakes) {
  int lists = 0;
  std::vector<int> numbers = form_numbers();
  numbers.push_back(W_CONV_PERSONALITY_DETAILS);
  const MODEL_CLASSES both(FIELD_FLAG::MODEL_CLASS_28 | FIELD_FLAG::MODEL_CLASS_29);
  for (const SHOWN_DATA& data : shown_data) {
    FORM_KIT forms(GetParam(), data.version);
    const auto document = rich_document(2, 1, 2, data.version);
    for (int personality : {1, 3}) {
      for (int number : numbers) {
        const bool details = number == W_CONV_PERSONALITY_DETAILS;
        if (details && personality != 3) continue;
        SCOPED_TRACE(testing::Message() << "version " << data.version << "." << data.minor << ", personality "
                                        << personality << ", window " << number);
        radio_family = family_of(number);
        edit_codeplug = *document;
        edit_codeplug.header.minor_version.SetValue(data.minor);
        edit_codeplug.header.text_capability.SetValue(data.capability);
        edit_codeplug.SelectPersonality(personality);
        prepare_field_dictionary();
        for (const auto& [field, value] : switches_on) {
          if (C_PARAM* item = find_field_by_number(field).edit_item) item->SetValue(value);
        }
        reference_codeplug = edit_codeplug;
        C_DATA_WINDOW* form = forms.Open(details ? W_CONVENTIONAL_PERSONALITY : number);
        ASSERT_NE(form, nullptr);
        if (details) {
          new C_CONV_DETAILS_WINDOW(W_CONV_PERSONALITY_DETAILS, forms.host, conv_details_row());
          forms.kit.Run();
          form = forms.host.OpenForm(W_CONV_PERSONALITY_DETAILS);
          ASSERT_NE(form, nullptr);
        }
        const int details_row = conv_details_row().row;
        each_object(form, [&](UI_WINDOW_OBJECT* box) {
          const C_FIELD_INFO& entry = find_field_by_name(box->stringID);
          if (entry.kind != FIELD_KIND::CHOICE && entry.kind != FIELD_KIND::RADIO_GROUP) return;
          const bool column = (entry.flags & FIELD_FLAG::TABLE_COLUMN) != 0;
          const C_FIELD_INFO& owner = column ? find_field_by_number(linked_table(entry.field_number)) : entry;
          if (!field_is_available(owner) || (column && !field_level_allowed(entry)) || box->IsDisabled()) return;
          ++lists;
          for (UI_WINDOW_OBJECT* item = box->First(); item; item = item->Next()) {
            const int value = choice_number(item->stringID);
            if (value < 0 || item->IsNonSelectable()) continue;
            const int status = tested(entry, value, details_row);
            EXPECT_TRUE(status >= 0 && status != STATUS_OUT_OF_RANGE)
                << entry.name << " offers " << item->stringID << " (" << ui_to_utf8(item->Text()) << ")";
          }
        });
        // The details window closes with its form.
        forms.kit.wm().Event([&] {
          UI_EVENT close(S_CLOSE);
          close.target = forms.host.OpenForm(details ? W_CONVENTIONAL_PERSONALITY : number);
          return close;
        }());
        ASSERT_EQ(forms.host.OpenForm(W_CONV_PERSONALITY_DETAILS), nullptr);
      }
    }
  }
  EXPECT_GT(lists, 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ChoiceLists, ::testing::Values("en", "ch"));

// A choice that a list's cell refuses names the choices the cell takes: with three networks in the
// network list, the fifth is refused in the preferential NDD list and in the access authorisation
// list, and the report says Network 1 to Network 3, as the range line shows while it is up; with
// one network, it names Network 1 alone.
TEST(RefusedChoices, NameTheChoicesTheCellTakes) {
  const struct {
    int window, table, column;
  } cases[] = {
      {W_PREFERENTIAL_NDD_DATA, FIELD::PREFERENTIAL_NDD, FIELD::NDD_NETWORK},
      {W_ACCESS_AUTHORISATION, FIELD::ACCESS_AUTHORISATION, FIELD::ACCESS_AUTH_NETWORK},
  };
  const struct {
    int networks;
    const char* line;
    std::vector<std::string> range;
  } counts[] = {
      {3, "M310 Network 1..Network 3", {"Network 1", "Network 3", ""}},
      {1, "M385 Network 1", {"Network 1", "Network 1", ""}},
  };
  for (const auto& c : cases) {
    for (const auto& n : counts) {
      SCOPED_TRACE(n.networks);
      FORM_KIT forms("en", 15);
      C_TABLE_PARAM& networks = *find_field_by_number(FIELD::NETWORK_PROGRAMMER_DATA).edit_item->AsTable();
      while (networks.GetRowCount() < n.networks) ASSERT_EQ(networks.InsertRow(-1), 1);
      while (networks.GetRowCount() > n.networks) ASSERT_EQ(networks.DeleteRow(networks.GetRowCount() - 1), 1);
      C_TABLE_PARAM& list = *find_field_by_number(c.table).edit_item->AsTable();
      while (list.GetRowCount() < 1) ASSERT_EQ(list.InsertRow(-1), 1);
      reference_codeplug = edit_codeplug;
      const C_FIELD_INFO& column = find_field_by_number(c.column);
      SCOPED_TRACE(column.name);
      const int cell = static_cast<int>(column.flags & FIELD_FLAG::COLUMN_MASK);
      const int before = list.GetCellValue(0, cell);
      C_DATA_WINDOW* form = forms.Open(c.window);
      ASSERT_NE(form, nullptr);
      auto* table = dynamic_cast<UIW_TABLE*>(find_field_by_number(c.table).bound_object);
      ASSERT_NE(table, nullptr);
      table->SetCurrentRecord(0);
      auto* box = dynamic_cast<UIW_COMBO_BOX*>(table->RecordTemplate()->FindChild(std::string("WFI_") + column.name));
      ASSERT_NE(box, nullptr);
      form->MakeCurrent(box);
      forms.kit.Run();
      forms.Messages();
      C_RANGE_AT_REPORT reports(form);
      box->Choose(box->FindChild("WFB_4"));
      forms.kit.Run();
      ASSERT_EQ(reports.shown.size(), 1u);
      const std::string& text = reports.shown[0].text;
      EXPECT_EQ(text.substr(text.rfind('\n') + 1), n.line) << text;
      EXPECT_EQ(reports.ranges[0], n.range);
      EXPECT_EQ(list.GetCellValue(0, cell), before);
      // The list shows no range of its own once the report has gone.
      EXPECT_EQ(form->FindChild("WFP_MIN")->Text(), "");
    }
  }
}
