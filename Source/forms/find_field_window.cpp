#include "forms/find_field_window.h"

#include <algorithm>
#include <memory>

#include "forms/data_window.h"
#include "forms/field_dictionary.h"
#include "forms/field_editor.h"
#include "forms/field_prompts.h"
#include "forms/form_host.h"
#include "forms/window_variant.h"
#include "kit/button.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/vt_list.h"
#include "kit/window_manager.h"
#include "params/field_info.h"
#include "personality/personality.h"
#include "platform/ascii.h"
#include "records/codeplug.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"
#include "services/window_numbers.h"

namespace {

// The kind of the window of a number in the window table (-1 for none).
int window_kind(int number) {
#define KPV_FIND_WINDOW_KIND(constant, row_number, kind, name) \
  if (number != 0 && number == (row_number)) return WINDOW_KIND::kind;
  KPV_WINDOWS(KPV_FIND_WINDOW_KIND)
#undef KPV_FIND_WINDOW_KIND
  return -1;
}

// A character of a text for comparing: A to Z as a to z, a double-byte character as its code, a
// byte that starts no character as itself.
int folded_at(std::string_view text, std::size_t at, int& bytes) {
  const UI_CHAR c = ui_char_at(text, at);
  bytes = c.bytes;
  return ascii_lower(c.bytes == 1 ? static_cast<unsigned char>(text[at]) : c.code);
}

// An item of the list: a button holding a prompt, with its field's window as value.
class C_FIND_FIELD_ITEM : public UIW_BUTTON {
 public:
  explicit C_FIND_FIELD_ITEM(const FIND_FIELD_ENTRY& entry) : UIW_BUTTON(entry.prompt, entry.window), field(entry.field) {
    userFunction = callback;
  }
  int field;
};

// A prompt without the marks of its hot key.
std::string without_marks(const std::string& prompt) {
  std::string bare = prompt;
  bare.erase(std::remove(bare.begin(), bare.end(), '&'), bare.end());  // '&' is never a trail byte
  return bare;
}

void post(int type, UI_WINDOW_OBJECT* target, long data = 0, const std::string& text = {}) {
  if (!ui_event_manager) return;
  UI_EVENT event(type, data);
  event.target = target;
  event.text = text;
  ui_event_manager->Put(event);
}

// The window loads its list with the compare function that the window file names.
const std::string& with_functions(const std::string& name) {
  register_find_field_functions();
  return name;
}

std::string find_window_name(int number) {
  const char* name = form_window_name(number);
  return name ? name : "";
}

}  // namespace

// --- prompts ------------------------------------------------------------------------------------------

int prompt_to_chinese(std::string& text) {
  for (int i = 0; i < PROMPT_TABLE_ENTRIES; ++i) {
    if (text != english_prompt_table[i]) continue;
    std::string chinese;
    if (!ui_utf8_to_cp936(chinese_prompt_table[i], chinese)) return 0;
    text = chinese;
    return 1;
  }
  return 0;
}

int compare_prompts(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    int step_a = 1, step_b = 1;
    const int x = folded_at(a, i, step_a), y = folded_at(b, j, step_b);
    if (x != y) return x < y ? -1 : 1;
    i += static_cast<std::size_t>(step_a);
    j += static_cast<std::size_t>(step_b);
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool prompt_starts_with(std::string_view title, std::string_view text) {
  std::size_t i = 0, j = 0;
  while (j < text.size()) {
    if (i >= title.size()) return false;
    int step_a = 1, step_b = 1;
    if (folded_at(title, i, step_a) != folded_at(text, j, step_b)) return false;
    i += static_cast<std::size_t>(step_a);
    j += static_cast<std::size_t>(step_b);
  }
  return true;
}

int compare_find_field(UI_WINDOW_OBJECT* a, UI_WINDOW_OBJECT* b) {
  if (!a || !b) return a ? 1 : b ? -1 : 0;
  return compare_prompts(a->Text(), b->Text());
}

void register_find_field_functions() { ui_compare_table()["compare_find_field"] = compare_find_field; }

// --- what the list holds ------------------------------------------------------------------------------

int find_field_window(int field, const WINDOW_VARIANT_FACTS& facts) {
  need_field_prompts();
  const C_FIELD_INFO& info = find_field_by_number(field);
  // A field of sibling forms is found on the one that opens for the data, when that one holds it.
  const int window = window_variant(info.window_number, facts);
  const int kind = window_kind(window);
  if (kind != WINDOW_KIND::NETWORK_FORM && kind != WINDOW_KIND::PERSONALITY_FORM) return 0;
  return collected_window_holds(window, field) ? window : 0;
}

std::vector<FIND_FIELD_ENTRY> find_field_entries(bool chinese, const WINDOW_VARIANT_FACTS& facts) {
  need_field_prompts();
  std::vector<FIND_FIELD_ENTRY> entries;
  auto add = [&](const C_FIELD_INFO& info, int window, int field) {
    FIND_FIELD_ENTRY entry{without_marks(info.prompt), window, field};
    if (chinese) prompt_to_chinese(entry.prompt);
    entries.push_back(std::move(entry));
  };
  for (int field = 0; field < FIELD_COUNT; ++field) {
    const C_FIELD_INFO& info = find_field_by_number(field);
    if (info.kind == FIELD_KIND::NONE) break;
    if (info.prompt.empty() || info.kind == FIELD_KIND::TABLE) continue;
    if (const int window = find_field_window(field, facts)) add(info, window, field);
  }
  for (int field = PSEUDO_FIELD_FIRST; field < PSEUDO_FIELD_FIRST + PSEUDO_FIELD_COUNT; ++field) {
    const C_FIELD_INFO& info = find_field_by_number(field);
    if (info.kind != FIELD_KIND::NONE && !info.prompt.empty()) add(info, info.window_number, field);
  }
  return entries;
}

int find_field_refusal(int window, int family, int dialling_plan, bool conventional) {
  if (family == 1 && (window == W_SELECTABLE_MENUS || window == W_TEXT_RELATED_STATUS)) return MSG_WINDOW_NOT_LOADED;
  if (dialling_plan == 5 && window == W_FIVE_DIGIT_LOOKUP) return MSG_WINDOW_NOT_LOADED;
  const bool conventional_form = window == W_CONVENTIONAL_PERSONALITY;
  return conventional == conventional_form ? 0 : MSG_WINDOW_NOT_LOADED;
}

FIND_FIELD_ITEM_INFO find_field_item_info(const UI_WINDOW_OBJECT* item) {
  const auto* found = dynamic_cast<const C_FIND_FIELD_ITEM*>(item);
  if (!found) return {};
  return {static_cast<int>(found->value), found->field};
}

// --- the window ---------------------------------------------------------------------------------------

C_FIND_FIELD_WINDOW::C_FIND_FIELD_WINDOW(int number, C_FORM_HOST& host)
    : C_WINDOW(with_functions(find_window_name(number))), host_(host) {
  if (!CheckLoaded()) return;
  list = dynamic_cast<UIW_VT_LIST*>(FindChild("WFI_FIND_VT"));
  text = FindChild("WFI_FIND");
  if (!PartsFound(list && text)) return;
  if (ui_window_manager) {
    ui_window_manager->Center(this);
    ui_window_manager->Add(this);
  }
  hotKey = 255;
}

void C_FIND_FIELD_WINDOW::Fill() {
  const std::vector<FIND_FIELD_ENTRY> entries = find_field_entries(ui_language() == "ch", window_variant_facts());
  std::vector<std::unique_ptr<UI_WINDOW_OBJECT>> items;
  items.reserve(entries.size());
  for (const FIND_FIELD_ENTRY& entry : entries) items.push_back(std::make_unique<C_FIND_FIELD_ITEM>(entry));
  // Sorted once here and appended in order: the list does not search its place for each.
  const UI_COMPARE_FUNCTION compare = list->compareFunction;
  if (compare) {
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return compare(a.get(), b.get()) < 0; });
  }
  list->compareFunction = nullptr;
  for (auto& item : items) list->Add(item.release());
  list->compareFunction = compare;
  UI_WINDOW_OBJECT* first = list->Item(0);
  if (first) list->MakeItemCurrent(first);
  text->SetText(first ? first->Text() : std::string());
}

void C_FIND_FIELD_WINDOW::Follow() {
  const std::string typed = text->Text();
  if (typed.empty()) return;
  for (UI_WINDOW_OBJECT* item = list->First(); item; item = item->Next()) {
    if (find_field_item_info(item).window != 0 && prompt_starts_with(item->Text(), typed)) {
      list->MakeItemCurrent(item);
      return;
    }
  }
}

void C_FIND_FIELD_WINDOW::Search() {
  const std::string wanted = text->Text();
  // Fields of different forms may share a prompt: the one chosen in the list is the one meant.
  UI_WINDOW_OBJECT* found = list->Current();
  if (found && (find_field_item_info(found).window == 0 || compare_prompts(found->Text(), wanted) != 0)) found = nullptr;
  for (UI_WINDOW_OBJECT* item = list->First(); item && !found; item = item->Next()) {
    if (find_field_item_info(item).window != 0 && compare_prompts(item->Text(), wanted) == 0) found = item;
  }
  // What was typed is the start of the prompt that typing made current: that one is meant.
  UI_WINDOW_OBJECT* current = list->Current();
  if (!found && !wanted.empty() && current && find_field_item_info(current).window != 0 &&
      prompt_starts_with(current->Text(), wanted)) {
    found = current;
    text->SetText(found->Text());
  }
  if (!found) {
    if (UI_WINDOW_OBJECT* last = list->Item(list->ItemCount() - 1)) list->MakeItemCurrent(last);
    list->Redisplay();
    return;
  }
  post(S_CLOSE, this);
  const FIND_FIELD_ITEM_INFO info = find_field_item_info(found);
  const WINDOW_VARIANT_FACTS facts = window_variant_facts();
  const int refusal = find_field_refusal(info.window, facts.family, facts.diallingPlan,
                                         edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL);
  if (refusal) {
    message_box_format(refusal, 0);
    return;
  }
  // The main window opens the form once this window has gone, and makes the field current in it.
  UI_WINDOW_OBJECT* main = host_.MainWindow();
  if (!main) return;
  const char* name = find_field_by_number(info.field).name;
  post(EVENT_OPEN_VALIDATED, main, info.window, name ? std::string("WFI_") + name : std::string());
}

int C_FIND_FIELD_WINDOW::ObjectHook(UI_WINDOW_OBJECT* object, UI_EVENT&, int ccode) {
  if (!text || find_field_item_info(object).window == 0) return 0;
  if (ccode == L_SELECT || ccode == L_DOUBLE_CLICK) text->SetText(object->Text());
  if (ccode == L_DOUBLE_CLICK) post(CMD_OK, this);
  return 0;
}

int C_FIND_FIELD_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case CMD_OK:
      if (list && text) Search();
      return 0;
    case L_DOUBLE_CLICK:
      return 0;  // a double click on the window itself
    case CMD_CANCEL:
      post(S_CLOSE, this);
      return 0;
    default:
      break;
  }
  const std::string before = text ? text->Text() : std::string();
  const int answer = C_WINDOW::Event(event);
  // Typing in the text field brings the first prompt that starts with what was typed into view.
  if (text && list && ui_key_event(event.type) && FocusObject() == text && text->Text() != before) Follow();
  return answer;
}
