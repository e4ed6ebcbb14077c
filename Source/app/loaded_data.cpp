#include "app/loaded_data.h"

#include "services/messages.h"
#include "params/error_list.h"
#include "params/status.h"
#include "radio/radio_image.h"
#include "records/codeplug.h"
#include "records/version_gates.h"
#include "services/message_numbers.h"

int complete_read_from_radio = 0;

namespace {

// Asks whether to see the invalid fields of a check; on OK runs the check into a list of its
// own and shows it: mode 1 (nothing to show) when the check passed, else `failed_mode`.
template <class CHECK>
void offer_report(int question, int failed_mode, CHECK check) {
  if (!message_box(MSG_CAPTION, question, 1)) return;
  C_ERROR_LIST list;
  report_error_list(check(list) ? 1 : failed_mode, list);
}

// The check of one part: a valid part is marked valid; one that is not is marked neither loaded
// nor valid, and the user is asked whether to see why. Answers 1 when the part is valid.
template <class CHECK>
int check_part(CODEPLUG_CONTEXT& context, int valid, void (CODEPLUG_CONTEXT::*set_loaded)(int),
               void (CODEPLUG_CONTEXT::*set_valid)(int), int question, int failed_mode, CHECK check) {
  if (valid) {
    (context.*set_valid)(1);
    return 1;
  }
  // The list is made while the part still counts as loaded: the checks of every personality pass
  // over one whose part is not, and would name nothing of the part that failed.
  offer_report(question, failed_mode, check);
  (context.*set_loaded)(0);
  (context.*set_valid)(0);
  return 0;
}

// Validates the document with every personality of the directory selected in turn (the one
// selected before is selected again), as a decode of a complete image is judged; a list hears the
// failed fields of each personality's records.
int all_personalities_validate(C_CODEPLUG& document, C_ERROR_LIST* list = nullptr) {
  const int selected = document.SelectedNumber();
  int valid = 1;
  for (int i = 1; i <= document.PersonalityCount(); ++i) {
    document.SelectPersonality(i);
    document.AddOptionalAll();
    valid &= document.header.Validate(false, nullptr) ? 1 : 0;
    valid &= document.directory.Validate(false, list) ? 1 : 0;
  }
  if (selected >= 1) document.SelectPersonality(selected);
  return valid;
}

}  // namespace

int check_loaded_data(C_CODEPLUG& document, C_CODEPLUG& reference, int type, int version) {
  if (type == LOADED::NOTHING) return 0;
  CODEPLUG_CONTEXT& context = document.context;
  bool check_network = type == LOADED::COMPLETE || type == LOADED::NETWORK || type == LOADED::NETWORK_AND_PERSONALITY;
  bool check_personality =
      type == LOADED::COMPLETE || type == LOADED::PERSONALITY || type == LOADED::NETWORK_AND_PERSONALITY;
  int result = 1;
  int cl = context.CompleteLoaded(), nl = context.NetworkLoaded(), pl = context.PersonalityLoaded();
  int ob = context.OptionBoardLoaded();
  if (type == LOADED::COMPLETE) {
    check_network = check_personality = false;
    context.SetNetworkLoaded(0);
    context.SetPersonalityLoaded(0);
    context.SetOptionBoardLoaded(0);
    const int valid = document.HeaderValid(nullptr) & all_personalities_validate(document);
    if (valid) {
      cl = nl = pl = 1;
      context.SetCompleteValid(1);
      context.SetNetworkValid(1);
      context.SetPersonalityValid(1);
      for (int i = 0; i < document.PersonalityCount(); ++i) {
        if (C_PERSONALITY* entry = document.directory.EntryToChange(i)) entry->network_loaded = entry->personality_loaded = 1;
      }
    } else {
      context.SetCompleteLoaded(0);
      context.SetCompleteValid(0);
      context.SetNetworkValid(0);
      context.SetPersonalityValid(0);
      cl = nl = pl = 0;
      // The list names what made the image invalid: its header's fields and every personality's.
      offer_report(MSG_DATA_INVALID, 0, [&](C_ERROR_LIST& list) {
        return document.HeaderValid(&list) & all_personalities_validate(document, &list);
      });
    }
    ob = 0;
  }
  if (check_network) {
    context.SetCompleteLoaded(0);
    context.SetPersonalityLoaded(0);
    nl = check_part(context, document.NetworkValid(nullptr), &CODEPLUG_CONTEXT::SetNetworkLoaded,
                    &CODEPLUG_CONTEXT::SetNetworkValid, MSG_NETWORK_INVALID, 4,
                    [&](C_ERROR_LIST& list) { return document.AllNetworksValid(&list); });
  }
  if (check_personality) {
    context.SetCompleteLoaded(0);
    context.SetNetworkLoaded(0);
    pl = check_part(context, document.PersonalityValid(0, nullptr), &CODEPLUG_CONTEXT::SetPersonalityLoaded,
                    &CODEPLUG_CONTEXT::SetPersonalityValid, MSG_PERSONALITY_INVALID, 0,
                    [&](C_ERROR_LIST& list) { return document.AllPersonalitiesValid(version, &list); });
  }
  context.SetCompleteLoaded(cl);
  context.SetNetworkLoaded(nl);
  context.SetPersonalityLoaded(pl);
  context.SetOptionBoardLoaded(ob);
  if (!nl || !pl) {
    context.SetNetworkValid(1);
  } else if (document.NetworkValid(nullptr)) {
    context.SetNetworkValid(1);
    if (context.CompleteLoaded()) context.SetCompleteValid(document.HeaderValid(nullptr));
    if (context.PersonalityLoaded()) context.SetPersonalityValid(document.AllPersonalitiesValid(version, nullptr));
    result = 1;
  } else if (check_network) {
    context.SetNetworkValid(0);
    message_box(MSG_CAPTION, MSG_NETWORK_TOO_BIG, 0);
    C_ERROR_LIST list;
    report_error_list(document.NetworkValid(&list) ? 1 : 4, list);
    context.SetNetworkValid(0);
  } else if (check_personality) {
    message_box(MSG_CAPTION, MSG_NETWORK_TOO_BIG_2, 0);
    C_ERROR_LIST list;
    const int header = document.HeaderValid(&list);
    const int personality = document.PersonalityValid(version, &list);
    report_error_list(header && personality ? 1 : 4, list);
    context.SetPersonalityValid(0);
  }
  if (check_personality && context.PersonalityLoaded() &&
      (!context.NetworkLoaded() || !document.AllNetworksValid(nullptr))) {
    message_box(MSG_CAPTION, MSG_NO_VALID_NETWORK, 0);
    result = 0;
  }
  reference = document;
  return result;
}

int space_used(C_CODEPLUG& document, const WRITE_FORMAT& format) {
  const C_SDEF_CHARS_WRITE sdef_chars(format.sdef_chars);
  document.context.SetEncodeVersion(format.level);
  return 640 + document.header.Size(true) + document.PersonalityAreaSize(format.level, true);
}
