#pragma once
// Which forms a printed section holds: a pure function of the window table's row and the loaded
// data, so that the print loop and its tests read one table.

#include <vector>

#include "forms/window_variant.h"

// The sections of the print window, by the number behind "WFB_" in the section list.
namespace PRINT_SECTION {
constexpr int NETWORK = 0, PERSONALITY = 1, PRINT_FORMS = 2, MANUAL = 3, BUTTONS = 4;
}

// The section that prints a row of the window table (its number and kind), or -1 when no section
// prints it; the facts that choose a form's variant choose what is printed, and a form the menus
// offer only from a version or for some families is printed only there. The conventional details
// form is printed once per channel, and the programmable-button forms only for the family they
// belong to.
int print_section_of_row(int number, int kind, const WINDOW_VARIANT_FACTS& facts);

// The sections the print window offers: every one, but the programmable buttons not for family 64.
std::vector<int> print_sections_offered(int family);
