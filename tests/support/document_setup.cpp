#include "support/document_setup.h"

#include "records/codeplug.h"
#include "records/model_table.h"
#include "records/radio_family.h"

std::string model_of_family(int family) {
  for (int i = 0; i < MODEL_TABLE_ROWS; ++i) {
    if (model_info_at(i).family == family) return model_info_at(i).model_number;
  }
  return "";
}

void set_up_document(C_CODEPLUG& doc, int family, int version, const std::string& kinds) {
  doc.Reset();
  doc.header.model_number.SetText(model_of_family(family));
  doc.header.SetVersion(version);
  doc.directory.offsets.RefreshCapacity();
  doc.directory.count.SetMax(max_personalities(family));
  for (char kind : kinds) {
    if (kind == 'T') doc.AddMptPersonality(0);
    if (kind == 'C') doc.AddConvPersonality(0);
  }
  // Nothing is selected yet, so the first selection stores no working copy into an entry.
  doc.directory.SetSelectedNumber(0);
  doc.SelectPersonality(1);
}
