#include "forms/field_prompts.h"

#include <array>
#include <memory>
#include <utility>

#include "forms/field_dictionary.h"
#include "services/window_numbers.h"

namespace {

struct WINDOW_ROW {
  int number;
  int kind;
  const char* name;
};

#define KPV_WINDOW_ROW(constant, number, kind, name) {number, WINDOW_KIND::kind, #name},
constexpr WINDOW_ROW window_rows[] = {KPV_WINDOWS(KPV_WINDOW_ROW)};
#undef KPV_WINDOW_ROW
constexpr std::size_t ROW_COUNT = sizeof(window_rows) / sizeof(window_rows[0]);

// Window kind 5 (a whole window as a pseudo field); the window table has none today.
constexpr int PSEUDO_FIELD_WINDOW = 5;

std::array<std::string, ROW_COUNT> titles;

// "WFI_NAME" with its third character replaced ("WFP_NAME").
std::string with_third(const std::string& id, char c) {
  std::string other = id;
  if (other.size() > 2) other[2] = c;
  return other;
}

void set_prompt(C_FIELD_INFO& entry, const std::string& text, int window_number) {
  entry.prompt = bare_prompt(text);
  entry.window_number = window_number;
}

void collect_table_prompts(UI_WINDOW_OBJECT* window, UI_WINDOW_OBJECT* table, C_FIELD_INFO& entry, int number) {
  std::string text;
  bool have_text = false;
  C_GROUP_ITERATOR columns(table);
  for (UI_WINDOW_OBJECT* object = columns.First(); object; object = columns.Next()) {
    C_FIELD_INFO& column = find_field_by_name(object->stringID);
    if (column.kind == FIELD_KIND::NONE) continue;
    UI_WINDOW_OBJECT* prompt = table->FindChild(with_third(object->stringID, 'P'));
    text = prompt ? prompt->Text() : std::string(column.name);
    have_text = true;
    set_prompt(column, text, number);
  }
  if (UI_WINDOW_OBJECT* prompt = window->FindChild(std::string("WFP_") + entry.name)) {
    text = prompt->Text();
    have_text = true;
  }
  if (have_text) set_prompt(entry, text, number);
}

void collect_form_prompts(UI_WINDOW_OBJECT* window, int number) {
  C_CHILD_ITERATOR children(window);
  for (UI_WINDOW_OBJECT* child = children.First(); child; child = children.Next()) {
    C_FIELD_INFO& entry = find_field_by_name(child->stringID);
    if (entry.kind == FIELD_KIND::NONE) continue;
    if (entry.kind == FIELD_KIND::TABLE) {
      if (child->TypeID() == ID::TABLE) collect_table_prompts(window, child, entry, number);
      continue;
    }
    std::string text;
    if (entry.kind == FIELD_KIND::CHECK_BOX || entry.kind == FIELD_KIND::RADIO_GROUP) {
      text = child->Text();
    } else {
      std::string name = with_third(child->stringID, 'P');
      if (UI_WINDOW_OBJECT* prompt = window->FindChild(name)) {
        text = prompt->Text();
      } else if (UI_WINDOW_OBJECT* other = window->FindChild(name + "_P")) {
        text = other->Text();
      } else {
        text = name + "_P";
      }
    }
    // The counters of the two groups are told apart by the group's title.
    if (number == W_COUNTERS && text.size() > 1 && (text[1] == 'C' || text[1] == 'V' || text[1] == 'X') &&
        child->Parent() && child->Parent() != window) {
      text = bare_prompt(text) + " " + bare_prompt(child->Parent()->Text());
    }
    set_prompt(entry, text, number);
  }
}

void collect_print_prompts(UI_WINDOW_OBJECT* window) {
  C_CHILD_ITERATOR children(window);
  for (UI_WINDOW_OBJECT* child = children.First(); child; child = children.Next()) {
    if (child->TypeID() != ID::PROMPT && child->TypeID() != ID::STRING) continue;
    C_FIELD_INFO& entry = find_field_by_name(with_third(child->stringID, 'I'));
    if (entry.kind == FIELD_KIND::NONE || child->Text().empty()) continue;
    set_prompt(entry, child->Text(), 0);
  }
}

}  // namespace

std::string bare_prompt(const std::string& text) {
  std::string bare = text;
  for (;;) {
    if (!bare.empty() && (bare.back() == ' ' || bare.back() == ':')) {
      bare.pop_back();
    } else if (bare.size() >= 2 && bare.compare(bare.size() - 2, 2, "\xA3\xBA") == 0) {
      bare.resize(bare.size() - 2);  // the full-width colon of the Chinese texts
    } else {
      return bare;
    }
  }
}

void load_field_prompts() {
  prepare_field_dictionary();
  for (int field = 0; field < FIELD_COUNT; ++field) find_field_by_number(field).prompt.clear();
  pseudo_field_count() = 0;
  for (std::size_t row = 0; row < ROW_COUNT; ++row) {
    const WINDOW_ROW& window_row = window_rows[row];
    titles[row].clear();
    const int kind = window_row.kind;
    if (kind == WINDOW_KIND::DIALOG || kind == 0) continue;
    auto window = std::make_unique<C_PROMPT_WINDOW>(window_row.name);
    if (window_load_failed(*window)) continue;
    titles[row] = window->Title();
    if (kind == WINDOW_KIND::NETWORK_FORM || kind == WINDOW_KIND::PERSONALITY_FORM ||
        kind == WINDOW_KIND::ROW_DETAILS) {
      collect_form_prompts(window.get(), window_row.number);
    } else if (kind == PSEUDO_FIELD_WINDOW && pseudo_field_count() < PSEUDO_FIELD_COUNT) {
      C_FIELD_INFO& entry = find_field_by_number(PSEUDO_FIELD_FIRST + pseudo_field_count()++);
      entry.kind = FIELD_KIND::WINDOW;
      entry.prompt = titles[row];
      entry.window_number = window_row.number;
    } else if (kind == WINDOW_KIND::DATA_WINDOW || kind == WINDOW_KIND::PRINT_FORM) {
      collect_print_prompts(window.get());
    }
  }
  for (const TABLE_COLUMN_LINK* link = table_column_links; link->table != 0 || link->column != 0; ++link) {
    find_field_by_number(link->column).window_number = find_field_by_number(link->table).window_number;
  }
  // The columns of the version-15 control channel list that no table names speak as their
  // plain twins do, so that a message about such a cell names it.
  for (const auto& [column, twin] : {std::pair{FIELD::CONTROL_CHANNEL_SHARED_4, FIELD::CONTROL_CHANNEL_SHARED},
                                     std::pair{FIELD::CONTROL_CHANNEL_HOME_4, FIELD::CONTROL_CHANNEL_HOME},
                                     std::pair{FIELD::CONTROL_CHANNEL_CONTROL_4, FIELD::CONTROL_CHANNEL_CONTROL}}) {
    C_FIELD_INFO& entry = find_field_by_number(column);
    if (!entry.prompt.empty()) continue;
    entry.prompt = find_field_by_number(twin).prompt;
    entry.window_number = find_field_by_number(FIELD::CONTROL_CHANNEL_LIST_4).window_number;
  }
}

const std::string& collected_window_title(int window_number) {
  static const std::string none;
  for (std::size_t row = 0; row < ROW_COUNT; ++row) {
    if (window_rows[row].number == window_number && window_number != 0) return titles[row];
  }
  return none;
}
