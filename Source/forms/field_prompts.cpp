#include "forms/field_prompts.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/field_dictionary.h"
#include "kit/data_file.h"
#include "kit/kit.h"
#include "kit/object_record.h"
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
// The fields each window holds (its children named "WFI_" and a field's name, the columns of its
// tables among them), sorted.
std::array<std::vector<int>, ROW_COUNT> held_fields;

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

// A window as the window file stores it, read without building its objects: the records with
// their parents, and every string id of the window with its first record.
class STORED_WINDOW {
 public:
  // Reads the window of that name from the kit's default storage; false when it does not read.
  bool Read(const std::string& name) {
    C_DATA_FILE* file = ui_default_storage();
    if (!file || file->Error() || file->ChDir("~UIW_WINDOW") != 0) return false;
    C_DATA_OBJECT object(*file, name);
    std::array<std::int32_t, 4> metrics{};
    if (object.Error() || !read_window_record(object, metrics, root_)) return false;
    ids_.reserve(64);
    Index(root_);
    std::stable_sort(ids_.begin(), ids_.end(), [](const ID_ENTRY& a, const ID_ENTRY& b) { return a.first < b.first; });
    return true;
  }
  const OBJECT_RECORD& Root() const { return root_; }
  std::string Title() const {
    for (const OBJECT_RECORD& child : root_.children) {
      if (child.class_number == ID::TITLE) return child.text;
    }
    return {};
  }
  // The record of a string id anywhere in the window (the first in stored order), or null.
  const OBJECT_RECORD* Find(std::string_view id) const {
    const auto found = std::lower_bound(ids_.begin(), ids_.end(), id, [](const ID_ENTRY& entry, std::string_view key) {
      return entry.first < key;
    });
    return found != ids_.end() && found->first == id ? found->second : nullptr;
  }
  // The same below one record.
  static const OBJECT_RECORD* FindBelow(const OBJECT_RECORD& record, const std::string& id) {
    for (const OBJECT_RECORD& child : record.children) {
      if (child.string_id == id) return &child;
      if (const OBJECT_RECORD* found = FindBelow(child, id)) return found;
    }
    return nullptr;
  }
  // The records below one as the forms walk their children: depth first, to a depth of 2,
  // entering the records of one class (groups, or a table's records). The visitor gets each
  // record with its parent.
  static void Walk(const OBJECT_RECORD& record, int enter_class,
                   const std::function<void(const OBJECT_RECORD&, const OBJECT_RECORD&)>& visit, int depth = 0) {
    for (const OBJECT_RECORD& child : record.children) {
      visit(child, record);
      if (child.class_number == enter_class && depth < 2) Walk(child, enter_class, visit, depth + 1);
    }
  }

 private:
  using ID_ENTRY = std::pair<std::string_view, const OBJECT_RECORD*>;
  void Index(const OBJECT_RECORD& record) {
    if (!record.string_id.empty()) ids_.emplace_back(record.string_id, &record);
    for (const OBJECT_RECORD& child : record.children) Index(child);
  }

  OBJECT_RECORD root_;
  // Every string id with its record, sorted by id; the first stored record of an id first.
  std::vector<ID_ENTRY> ids_;
};

void collect_table_prompts(const STORED_WINDOW& window, const OBJECT_RECORD& table, C_FIELD_INFO& entry, int number,
                           std::vector<int>& held) {
  std::string text;
  bool have_text = false;
  STORED_WINDOW::Walk(table, ID::TABLE_RECORD, [&](const OBJECT_RECORD& object, const OBJECT_RECORD&) {
    C_FIELD_INFO& column = find_field_by_name(object.string_id);
    if (column.kind == FIELD_KIND::NONE) return;
    held.push_back(column.field_number);
    const OBJECT_RECORD* prompt = STORED_WINDOW::FindBelow(table, with_third(object.string_id, 'P'));
    text = prompt ? prompt->text : std::string(column.name);
    have_text = true;
    set_prompt(column, text, number);
  });
  if (const OBJECT_RECORD* prompt = window.Find(std::string("WFP_") + entry.name)) {
    text = prompt->text;
    have_text = true;
  }
  if (have_text) set_prompt(entry, text, number);
}

void collect_form_prompts(const STORED_WINDOW& window, int number, std::vector<int>& held) {
  STORED_WINDOW::Walk(window.Root(), ID::GROUP, [&](const OBJECT_RECORD& child, const OBJECT_RECORD& parent) {
    C_FIELD_INFO& entry = find_field_by_name(child.string_id);
    if (entry.kind == FIELD_KIND::NONE) return;
    held.push_back(entry.field_number);
    if (entry.kind == FIELD_KIND::TABLE) {
      if (child.class_number == ID::TABLE) collect_table_prompts(window, child, entry, number, held);
      return;
    }
    std::string text;
    if (entry.kind == FIELD_KIND::CHECK_BOX || entry.kind == FIELD_KIND::RADIO_GROUP) {
      text = child.text;
    } else {
      std::string name = with_third(child.string_id, 'P');
      if (const OBJECT_RECORD* prompt = window.Find(name)) {
        text = prompt->text;
      } else if (const OBJECT_RECORD* other = window.Find(name + "_P")) {
        text = other->text;
      } else {
        text = name + "_P";
      }
    }
    // The counters of the two groups are told apart by the group's title.
    if (number == W_COUNTERS && text.size() > 1 && (text[1] == 'C' || text[1] == 'V' || text[1] == 'X') &&
        &parent != &window.Root()) {
      text = bare_prompt(text) + " " + bare_prompt(parent.text);
    }
    set_prompt(entry, text, number);
  });
}

void collect_print_prompts(const STORED_WINDOW& window) {
  STORED_WINDOW::Walk(window.Root(), ID::GROUP, [&](const OBJECT_RECORD& child, const OBJECT_RECORD&) {
    if (child.class_number != ID::PROMPT && child.class_number != ID::STRING) return;
    C_FIELD_INFO& entry = find_field_by_name(with_third(child.string_id, 'I'));
    if (entry.kind == FIELD_KIND::NONE || child.text.empty()) return;
    set_prompt(entry, child.text, 0);
  });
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
  collect_field_prompts_when_needed(nullptr);  // collected now: a collection asked for earlier is done
  prepare_field_dictionary();
  for (int field = 0; field < FIELD_COUNT; ++field) find_field_by_number(field).prompt.clear();
  pseudo_field_count() = 0;
  for (std::size_t row = 0; row < ROW_COUNT; ++row) {
    const WINDOW_ROW& window_row = window_rows[row];
    titles[row].clear();
    held_fields[row].clear();
    const int kind = window_row.kind;
    if (kind == WINDOW_KIND::DIALOG || kind == 0) continue;
    STORED_WINDOW window;
    if (!window.Read(window_row.name)) continue;
    titles[row] = window.Title();
    if (kind == WINDOW_KIND::NETWORK_FORM || kind == WINDOW_KIND::PERSONALITY_FORM ||
        kind == WINDOW_KIND::ROW_DETAILS) {
      collect_form_prompts(window, window_row.number, held_fields[row]);
      std::sort(held_fields[row].begin(), held_fields[row].end());
    } else if (kind == PSEUDO_FIELD_WINDOW && pseudo_field_count() < PSEUDO_FIELD_COUNT) {
      C_FIELD_INFO& entry = find_field_by_number(PSEUDO_FIELD_FIRST + pseudo_field_count()++);
      entry.kind = FIELD_KIND::WINDOW;
      entry.prompt = titles[row];
      entry.window_number = window_row.number;
    } else if (kind == WINDOW_KIND::DATA_WINDOW || kind == WINDOW_KIND::PRINT_FORM) {
      collect_print_prompts(window);
    }
  }
  for (const TABLE_COLUMN_LINK* link = table_column_links; link->table != 0 || link->column != 0; ++link) {
    find_field_by_number(link->column).window_number = find_field_by_number(link->table).window_number;
  }
  // The columns of the version-15 control channel list that no table names take their prompts
  // from the data window (or speak as their plain twins do) and the list's window, so that a
  // message about such a cell names it and the window that shows it.
  for (const auto& [column, twin] : {std::pair{FIELD::CONTROL_CHANNEL_SHARED_4, FIELD::CONTROL_CHANNEL_SHARED},
                                     std::pair{FIELD::CONTROL_CHANNEL_HOME_4, FIELD::CONTROL_CHANNEL_HOME},
                                     std::pair{FIELD::CONTROL_CHANNEL_CONTROL_4, FIELD::CONTROL_CHANNEL_CONTROL}}) {
    C_FIELD_INFO& entry = find_field_by_number(column);
    if (entry.prompt.empty()) entry.prompt = find_field_by_number(twin).prompt;
    entry.window_number = find_field_by_number(FIELD::CONTROL_CHANNEL_LIST_4).window_number;
  }
}

namespace {
void (*after_prompts)() = nullptr;
void load_field_prompts_and_follow() {
  load_field_prompts();
  if (after_prompts) after_prompts();
}
}  // namespace

void load_field_prompts_when_needed(void (*then)()) {
  prepare_field_dictionary();
  after_prompts = then;
  collect_field_prompts_when_needed(&load_field_prompts_and_follow);
}

const std::string& collected_window_title(int window_number) {
  need_field_prompts();
  static const std::string none;
  for (std::size_t row = 0; row < ROW_COUNT; ++row) {
    if (window_rows[row].number == window_number && window_number != 0) return titles[row];
  }
  return none;
}

bool collected_window_holds(int window_number, int field) {
  need_field_prompts();
  for (std::size_t row = 0; row < ROW_COUNT; ++row) {
    if (window_rows[row].number == window_number && window_number != 0) {
      return std::binary_search(held_fields[row].begin(), held_fields[row].end(), field);
    }
  }
  return false;
}
