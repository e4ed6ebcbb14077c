#pragma once
// The codeplug version gates that are read everywhere, on the program-wide current version (that
// of edit_codeplug's header).

// Version at least 15.
bool codeplug_version_ge_15();
// Version above 15, or 15 with minor version 2 or more.
bool codeplug_version_ge_15_2();
// The same gates for a given version and minor version.
bool version_ge_15_2(int version, int minor);

// Set when the user chose to write the self-defined characters to a radio below version 15.2.
extern int write_sdef_chars;
