#pragma once
// Which items of the main window's menus may be chosen, from what is loaded: a pure function of a
// few facts about the loaded data and the open windows, so that the whole table can be checked
// without a window.

#include <functional>
#include <map>
#include <string>

class C_CODEPLUG;

struct MENU_FACTS {
  // The data-status words.
  bool completeLoaded = false, completeValid = false;
  bool networkLoaded = false;
  bool personalityLoaded = false, personalityValid = false;
  // Forced: the items of the loaded complete image are offered even though a part is missing.
  bool forced = false;
  // A complete image was read from the radio in this run and no file has been opened since.
  bool completeReadFromRadio = false;
  int kind = 0;               // the current personality: 0 trunked, 1 conventional
  int version = 0;            // the codeplug version
  bool versionGe15 = false;   // codeplug version 15 or later
  bool versionGe15_2 = false; // 15.2 or later
  int diallingPlan = 0;       // NETWORK_DIALLING_PLAN
  int family = 0;             // the radio family
  int modelFlag = 0;          // the model table's flag word of the loaded model
  int modelClass = 0;         // and its option class
  bool doubleByte = false;    // the radio header offers double-byte texts
  bool interFleet = false;    // INTER_FLEET_CALLS_ENABLED or INTER_FLEET_GRP_CALL_ENABLE is set
  bool windowListEmpty = true;  // the Window menu lists no window
  // Whether the window of a number is open; none open when unset.
  std::function<bool(int number)> isOpen;
};

// Every menu item the rules name, with whether it may be chosen.
std::map<std::string, bool> menu_item_states(const MENU_FACTS& facts);

// The facts of a document (edit_codeplug in the program); the open windows from the window table.
MENU_FACTS menu_facts_of(C_CODEPLUG& document, bool forced);
