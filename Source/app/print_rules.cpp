/*
 * Decides from a form's number, its kind and facts about the loaded data which printed section it
 * belongs to, and which sections a radio family is offered. Nothing is stored, so equal input
 * gives equal answers.
 */
#include "app/print_rules.h"

#include "services/window_numbers.h"

int print_section_of_row(int number, int kind, const WINDOW_VARIANT_FACTS& facts) {
  const auto when = [](bool printed, int section) { return printed ? section : -1; };
  // Forms listed here are settled by number alone: neither their kind nor the variant check
  // further down applies. W_CONFIG_BYTES gives -1 at version 4 and NETWORK from version 5.
  switch (number) {
    case W_CONV_PERSONALITY_DETAILS:
      return PRINT_SECTION::PERSONALITY;
    case W_CONFIG_BYTES:
      return when(facts.version >= 5, PRINT_SECTION::NETWORK);
    case W_CONTROL_CHAN_GRP:
      return when(facts.versionGe15, PRINT_SECTION::NETWORK);
    case W_MPT_MAP27:
    case W_CONV_MAP27:
      return when(facts.versionGe15, PRINT_SECTION::PERSONALITY);
    case W_ADDRESS_BOOK:
      return when(facts.family != 8, PRINT_SECTION::PERSONALITY);
    case W_TEXT_RELATED_STATUS:
    case W_SELECTABLE_MENUS:
      return when(facts.family != 1, PRINT_SECTION::PERSONALITY);
    case W_ALERT_TONES_1:
    case W_ALERT_TONES_2:
      return when(facts.version >= 12, PRINT_SECTION::PERSONALITY);
    case W_ANNOUNCE_GRP_NUMBER:
    case W_ANNOUNCE_GRP_NUMBER_MPT1327:
    case W_ANNOUNCE_GRP_NUMBER_PHASE2:
    case W_DEALER_PROGRAMMER_DATA:
    case W_MPTCONVENTIONAL_PERSONALITY:
      return -1;
    default:
      break;
  }
  // Of sibling forms, the one that opens for the data is printed; the programmable buttons go in
  // a section of their own.
  if (window_variant(number, facts) != number) return -1;
  // The buttons must be picked out before the kind is looked at, or a matching kind would put them
  // in another section.
  switch (number) {
    case W_PROGRAMMABLE_BUTTON_POPULAR:
    case W_PROGRAMMABLE_BUTTON_PREFERRED:
    case W_PROGRAMMABLE_BUTTON_PRIME:
      return PRINT_SECTION::BUTTONS;
    default:
      break;
  }
  if (kind == WINDOW_KIND::NETWORK_FORM) return PRINT_SECTION::NETWORK;
  if (kind == WINDOW_KIND::PERSONALITY_FORM) return PRINT_SECTION::PERSONALITY;
  if (kind == WINDOW_KIND::PRINT_FORM) return PRINT_SECTION::PRINT_FORMS;
  return -1;
}

std::vector<int> print_sections_offered(int family) {
  std::vector<int> sections = {PRINT_SECTION::NETWORK, PRINT_SECTION::PERSONALITY, PRINT_SECTION::PRINT_FORMS,
                               PRINT_SECTION::MANUAL};
  // Family 64 gets four sections, other families five.
  if (family != 64) sections.push_back(PRINT_SECTION::BUTTONS);
  return sections;
}
