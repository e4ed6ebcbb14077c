/*
 * Shows the items a derived class supplies as a boxed list, moves a highlight through them and
 * hands a picked item to Choose. Keys and mouse come in through Event, which turns them into calls
 * on Move, Highlight and ChooseAt. Two indexes are shared by these steps: highlight_, with -1 for
 * none, and first_shown_, the item on the first line inside the frame. Both count into a new
 * Items() call each time, so they can outlast the items they named. Highlight scrolls the list
 * after the highlight, while the wheel scrolls and leaves the highlight where it is.
 */
#include "kit/popup.h"

#include <algorithm>

#include "kit/canvas.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "platform/ascii.h"

// This region only holds until Place works one out from the items.
UI_POPUP_LIST::UI_POPUP_LIST() : UIW_WINDOW(0, 0, 10, 3) {}

bool UI_POPUP_LIST::Selectable(const UI_WINDOW_OBJECT& item) const { return !item.IsNonSelectable(); }

UI_WINDOW_OBJECT* UI_POPUP_LIST::Highlighted() const {
  const std::vector<UI_WINDOW_OBJECT*> items = Items();
  return highlight_ >= 0 && highlight_ < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(highlight_)] : nullptr;
}

void UI_POPUP_LIST::Highlight(int index) {
  const int count = static_cast<int>(Items().size());
  // Clamping lets callers pass an index beyond either end, as the paging keys do.
  index = count == 0 ? -1 : std::clamp(index, 0, count - 1);
  if (index == highlight_) return;
  highlight_ = index;
  KeepShown(std::max(relative.Height() - 2, 1));
  Redisplay();
}

void UI_POPUP_LIST::HighlightFirst() {
  highlight_ = -1;
  Move(1);
}

void UI_POPUP_LIST::KeepShown(int shown) {
  if (highlight_ < 0) return;
  if (highlight_ < first_shown_) first_shown_ = highlight_;
  // With 8 lines from item 0, highlighting item 10 makes item 3 the first shown, so 10 takes the
  // last line.
  if (highlight_ >= first_shown_ + shown) first_shown_ = highlight_ - shown + 1;
}

void UI_POPUP_LIST::Move(int step) {
  const std::vector<UI_WINDOW_OBJECT*> items = Items();
  const int count = static_cast<int>(items.size());
  if (count == 0) return;
  // With no highlight the walk starts just outside the list, so the first step lands on item 0
  // going down or on the last one going up.
  int at = highlight_ < 0 ? (step > 0 ? -1 : count) : highlight_;
  for (int tries = 0; tries < count; ++tries) {
    // The added count keeps the remainder from going negative: up from 0 in 5 items gives (-1 + 5)
    // % 5 = 4.
    at = ((at + (step > 0 ? 1 : -1)) % count + count) % count;
    if (Selectable(*items[static_cast<std::size_t>(at)])) {
      Highlight(at);
      return;
    }
  }
  // Nothing can be chosen: nothing is highlighted.
  if (highlight_ < 0) return;
  highlight_ = -1;
  Redisplay();
}

void UI_POPUP_LIST::Place(int column, int line, int width, int avoid_top) {
  const std::vector<UI_WINDOW_OBJECT*> items = Items();
  // The extra cells match Draw: two for the frame, one on each side of the text, and two more for
  // the submenu mark.
  for (UI_WINDOW_OBJECT* item : items) width = std::max(width, ui_text_width(item->Text()) + (HasSubmenu(*item) ? 6 : 4));
  const UI_REGION screen = ui_screen_grid().Bounds();
  width = std::min(width, screen.Width());
  int height = std::min(static_cast<int>(items.size()), visible_lines_) + 2;
  height = std::min(height, screen.Height());
  if (line + height - 1 > screen.bottom && avoid_top - height >= 0) line = avoid_top - height;
  line = std::clamp(line, 0, std::max(screen.bottom - height + 1, 0));
  column = std::clamp(column, 0, std::max(screen.right - width + 1, 0));
  relative = {column, line, column + width - 1, line + height - 1};
  KeepShown(height - 2);
}

void UI_POPUP_LIST::Draw(const UI_CANVAS& canvas) {
  canvas.Fill(ATTR::NORMAL);
  canvas.Box({0, 0, canvas.Width() - 1, canvas.Height() - 1}, ATTR::NORMAL);
  const std::vector<UI_WINDOW_OBJECT*> items = Items();
  const int shown = canvas.Height() - 2;
  const int width = canvas.Width() - 2;
  for (int line = 0; line < shown; ++line) {
    const int index = first_shown_ + line;
    if (index >= static_cast<int>(items.size())) break;
    const UI_WINDOW_OBJECT& item = *items[static_cast<std::size_t>(index)];
    // An item that cannot be chosen shows dimmed, never highlighted.
    const bool selectable = Selectable(item);
    std::uint8_t attr = selectable ? ATTR::NORMAL : ATTR::DIM;
    if (index == highlight_ && selectable) attr |= ATTR::REVERSE | ATTR::CURRENT;
    canvas.Fill({1, line + 1, width, line + 1}, attr);
    canvas.Text(2, line + 1, item.Text(), attr, width - (HasSubmenu(item) ? 3 : 1));
    if (HasSubmenu(item)) canvas.Char(width - 1, line + 1, '>', attr);
  }
  // More items than lines: marks on the frame.
  if (first_shown_ > 0) canvas.Char(canvas.Width() - 2, 0, '^', ATTR::NORMAL);
  if (first_shown_ + shown < static_cast<int>(items.size())) canvas.Char(canvas.Width() - 2, canvas.Height() - 1, 'v', ATTR::NORMAL);
}

int UI_POPUP_LIST::ItemAt(const UI_POSITION& position) const {
  const UI_REGION region = ScreenRegion();
  // The -1 skips the frame's top line. The strict comparisons below keep the whole frame from
  // counting as an item.
  const int index = first_shown_ + position.line - region.top - 1;
  const bool on_item = position.line > region.top && position.line < region.bottom && position.column > region.left &&
                       position.column < region.right;
  return on_item && index >= 0 && index < static_cast<int>(Items().size()) ? index : -1;
}

void UI_POPUP_LIST::ChooseAt(int index) {
  if (index < 0) return;
  Highlight(index);
  const std::vector<UI_WINDOW_OBJECT*> items = Items();
  // The index is used unchecked here, so it must come from ItemAt or be otherwise known to lie
  // within Items().
  if (Selectable(*items[static_cast<std::size_t>(index)])) Choose(items[static_cast<std::size_t>(index)]);
}

// Answers with the list itself and never an item, so mouse events reach Event here.
UI_WINDOW_OBJECT* UI_POPUP_LIST::HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) {
  return canvas.Clip().Overlap(position) ? this : nullptr;
}

int UI_POPUP_LIST::Event(const UI_EVENT& event) {
  const int shown = std::max(relative.Height() - 2, 1);
  switch (event.type) {
    case L_UP:
      Move(-1);
      return 0;
    case L_DOWN:
      Move(1);
      return 0;
    case L_HOME:
      Highlight(0);
      // Highlight may rest on an item that cannot be chosen; Move then goes on to the next that
      // can, or clears the highlight if there is none.
      if (Highlighted() && !Selectable(*Highlighted())) Move(1);
      return 0;
    case L_END:
      Highlight(static_cast<int>(Items().size()) - 1);
      if (Highlighted() && !Selectable(*Highlighted())) Move(-1);
      return 0;
    case L_PGUP:
      // Paging stops at the ends instead of wrapping and may land on an item that cannot be
      // chosen, which L_SELECT then ignores.
      Highlight(highlight_ - shown);
      return 0;
    case L_PGDN:
      Highlight(highlight_ + shown);
      return 0;
    case L_LEFT:
    case L_RIGHT:
      return Sideways(event.type == L_RIGHT ? 1 : -1);
    case L_SELECT:
      if (UI_WINDOW_OBJECT* item = Highlighted(); item && Selectable(*item)) Choose(item);
      return 0;
    case L_CANCEL:
    case L_NEXT:
    case L_PREVIOUS:
    case L_MENU:
      Cancel();
      return 0;
    case E_KEY: {
      // The next item whose text starts with the letter.
      if (event.key <= 0x20 || event.key >= 0x7F) return 0;
      const std::vector<UI_WINDOW_OBJECT*> items = Items();
      const int count = static_cast<int>(items.size());
      // From item 2 of 5 the order is 3, 4, 0, 1, 2, so repeating a letter cycles through its
      // matches.
      for (int k = 1; k <= count; ++k) {
        const int at = (std::max(highlight_, 0) + k) % count;
        const std::string item_text = items[static_cast<std::size_t>(at)]->Text();
        if (!item_text.empty() && ascii_equal_ignoring_case(item_text[0], static_cast<char>(event.key)) &&
            Selectable(*items[static_cast<std::size_t>(at)])) {
          Highlight(at);
          break;
        }
      }
      return 0;
    }
    case L_WHEEL:
      // With 12 items on 8 lines, first_shown_ stays within 0 to 4.
      first_shown_ = std::clamp(first_shown_ + static_cast<int>(event.data), 0,
                                std::max(static_cast<int>(Items().size()) - shown, 0));
      Redisplay();
      return 0;
    case L_BEGIN_SELECT: {
      // A press starts afresh, so its own release does not choose a second time.
      dragged_ = false;
      if (!ScreenRegion().Overlap(event.position)) {
        PressOutside(event);
        return 0;
      }
      ChooseAt(ItemAt(event.position));
      return 0;
    }
    case L_CONTINUE_SELECT: {
      // The button held since a press elsewhere (a menu title, the combo box): the highlight
      // follows the pointer over the items.
      if (!ScreenRegion().Overlap(event.position)) {
        DragOutside(event);
        return 0;
      }
      const int index = ItemAt(event.position);
      if (index >= 0) {
        Highlight(index);
        dragged_ = true;
      }
      return 0;
    }
    case L_END_SELECT: {
      // Released over an item after being drawn over the list: the item is chosen, as a press on
      // it chooses it. A release where the press was, without a move, leaves the list open.
      const bool dragged = dragged_;
      dragged_ = false;
      if (dragged && ScreenRegion().Overlap(event.position)) ChooseAt(ItemAt(event.position));
      return 0;
    }
    default:
      return UIW_WINDOW::Event(event);
  }
}
