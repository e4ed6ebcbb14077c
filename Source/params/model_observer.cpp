/*
 * Holds the single observer the model talks to, and the guard that parks a table widget's row
 * during changes.
 */
#include "params/model_observer.h"

namespace {
C_MODEL_OBSERVER silent;
C_MODEL_OBSERVER* installed = nullptr;
}  // namespace

C_MODEL_OBSERVER* set_model_observer(C_MODEL_OBSERVER* observer) {
  C_MODEL_OBSERVER* previous = installed;
  // The pointer is not owned: an observer must be uninstalled before it is destroyed.
  installed = observer;
  return previous;
}

C_MODEL_OBSERVER& model_observer() { return installed ? *installed : silent; }

C_KEEP_TABLE_ROW::C_KEEP_TABLE_ROW(int field) : field_(field), kept_(model_observer().TableCurrentRow(field)) {
  if (kept_ > 0) model_observer().SetTableCurrentRow(field_, 0);
}

C_KEEP_TABLE_ROW::~C_KEEP_TABLE_ROW() {
  // This asks for the observer afresh, so it reaches the one installed now.
  if (kept_ > 0) model_observer().SetTableCurrentRow(field_, kept_);
}
