#pragma once
// A model observer for tests: one table-widget row per field, a log of the rows set and of the
// windows the model asked to refresh. Installed for its lifetime.

#include <map>
#include <utility>
#include <vector>

#include "params/model_observer.h"

class C_RECORDING_OBSERVER : public C_MODEL_OBSERVER {
 public:
  C_RECORDING_OBSERVER() : previous_(set_model_observer(this)) {}
  ~C_RECORDING_OBSERVER() override { set_model_observer(previous_); }
  C_RECORDING_OBSERVER(const C_RECORDING_OBSERVER&) = delete;
  C_RECORDING_OBSERVER& operator=(const C_RECORDING_OBSERVER&) = delete;

  void RefreshWindow(int window_number) override { refreshed.push_back(window_number); }
  int TableCurrentRow(int field) const override {
    const auto it = rows.find(field);
    return it == rows.end() ? -1 : it->second;
  }
  void SetTableCurrentRow(int field, int row) override {
    rows[field] = row;
    moves.push_back({field, row});
  }

  void Clear() {
    rows.clear();
    moves.clear();
    refreshed.clear();
  }

  std::map<int, int> rows;                  // field -> current row; absent: no widget bound
  std::vector<std::pair<int, int>> moves;   // (field, row) in the order they were set
  std::vector<int> refreshed;               // window numbers

 private:
  C_MODEL_OBSERVER* previous_;
};
