#pragma once
// Where the loaded data came from, per personality: for each personality number (index 0 stands
// for no personality) the source of its network part and of its personality part, each a kind and,
// for a file, its name; and the source of the option board. The form that edits the personality
// list takes a snapshot of the personalities' sources before an edit and restores it when the edit
// is cancelled.

#include <string>
#include <vector>

namespace SOURCE_KIND {
constexpr int NONE = 0, RADIO = 1, FILE = 2, NETWORK_LIST = 3;
}

struct DATA_SOURCE {
  int kind = SOURCE_KIND::NONE;
  std::string text;  // the file name of a file source
  bool operator==(const DATA_SOURCE&) const = default;
};

struct SOURCE_RECORD {
  DATA_SOURCE personality;
  DATA_SOURCE network;
  bool operator==(const SOURCE_RECORD&) const = default;
};

class C_DATA_SOURCES {
 public:
  C_DATA_SOURCES() : records_(1) {}

  // The source of one half of record `number` (0 .. count; 0 holds what was loaded while no
  // personality is selected, such as a network list before any personality); a number outside
  // that range changes nothing. The records grow to hold the number.
  void SetNetwork(int number, int count, const DATA_SOURCE& source);
  void SetPersonality(int number, int count, const DATA_SOURCE& source);
  // Resizes to count + 1 records and sets both halves of records 1 .. count to the source when
  // `personality_loaded`, else to none.
  void SetAll(int count, bool personality_loaded, const DATA_SOURCE& source);
  // Both halves of records 0 .. count to none.
  void ClearAll(int count);
  // A personality was deleted from the list: its record goes, those behind it move down.
  void Remove(int number, int count);
  // Keeps count + 1 records (new ones empty).
  void Resize(int count);

  // The record of a number; an empty one outside the records.
  const SOURCE_RECORD& Record(int number) const;
  int Size() const { return static_cast<int>(records_.size()); }

  // The option board's source; kept apart from the personalities' records.
  void SetOptionBoard(const DATA_SOURCE& source) { option_board_ = source; }
  const DATA_SOURCE& OptionBoard() const { return option_board_; }

  void Save() { snapshot_ = records_; }
  // The snapshot replaces the records and is emptied; without one, nothing changes.
  void Restore();
  void DropSnapshot() { snapshot_.clear(); }
  bool HasSnapshot() const { return !snapshot_.empty(); }

 private:
  std::vector<SOURCE_RECORD> records_;
  std::vector<SOURCE_RECORD> snapshot_;
  DATA_SOURCE option_board_;
};
