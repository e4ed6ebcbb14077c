#pragma once
// Which window of a group of sibling forms opens for the loaded data: the personality data, own
// group and announce group forms by dialling plan and version, the network forms and control
// channel lists by version, the programmable buttons by family, and short-form dialling by its
// enhanced setting. The window factory, the menus, printing and the find-field list all ask here,
// so that a menu item, a printed section and a field found by its prompt name the same form.

// What the choice of a window variant depends on.
struct WINDOW_VARIANT_FACTS {
  int diallingPlan = 0;     // NETWORK_DIALLING_PLAN
  int version = 0;          // the codeplug version
  bool versionGe15 = false;
  bool shortformEnhanced = false;  // SHORTFORM_ENHANCED_ENABLED
  int family = 0;           // the radio family
};

// The window number that opens for a number: the variant that fits the loaded data, the number
// itself when it has no variants, 0 when no window opens for it.
int window_variant(int number, const WINDOW_VARIANT_FACTS& facts);
// The facts of edit_codeplug.
WINDOW_VARIANT_FACTS window_variant_facts();
