/*
 * Keeps one program-wide family, 1 until something sets it, and maps a family to its personality
 * limit.
 */
#include "records/radio_family.h"

#include "records/model_table.h"

int radio_family = 1;

void C_RADIO_FAMILY::SetFromModel(const MODEL_INFO& model) { radio_family = model.family; }

int max_personalities(int family) {
  switch (family) {
    case 1:
    case 8:
      return 2;
    case 2:
    case 16:
      return 4;
    case 4:
    case 32:
    case 64:
      return 60;
    default:
      return 0;
  }
}
