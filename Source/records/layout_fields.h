#pragma once
// The dictionary fields that the records' byte tables hold at each codeplug version, found by
// walking the layouts the records declare: the radio header, the personality directory with the
// radio-wide records behind it, and a personality of each kind with its sub-records.
//
// At a version, a record holds the items its plan for that version reads (not those it passes
// over), the values its layout keeps beside them and whatever it answers for outside its byte
// table; and the sub-records its plan follows at that version hold theirs. Both branches of an
// entry present by a condition of the program beside the version count. A field is held where an
// item it names is held, by the names the records visit their items by; a column where a table
// held there names it as one of its columns, under any dialling plan.

#include <cstdint>
#include <unordered_map>
#include <vector>

class C_CODEPLUG;
class C_PARAM;

// Every version from this one on holds what it holds: no layout names a later version.
constexpr int LAYOUT_LAST_VERSION = 16;

struct LAYOUT_FIELD {
  std::uint32_t versions = 0;     // bit v: the image of codeplug version v holds the field
  const C_PARAM* item = nullptr;  // the item that holds it; for a column, its table
  int column = -1;                // the column of the table `item` that the field names
};

// What the layouts of a document hold: by field number (0 .. NO_FIELD - 1), and by item (bit v:
// the image of codeplug version v holds it). The walk sets the document's version and dialling
// plan and gives an empty table a row of items while it names the table's columns; it puts them
// back afterwards.
struct LAYOUT_FIELDS {
  std::vector<LAYOUT_FIELD> fields;
  std::unordered_map<const C_PARAM*, std::uint32_t> items;
};
LAYOUT_FIELDS layout_fields(C_CODEPLUG& document);
