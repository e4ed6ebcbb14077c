#pragma once
// The family of the loaded radio model: 1, 2, 4, 8, 16, 32 or 64, or 0 for the models of no
// family. It sets table sizes, the personality limit, button defaults and menu enabling.

struct MODEL_INFO;

extern int radio_family;

class C_RADIO_FAMILY {
 public:
  static void SetFromModel(const MODEL_INFO& model);
  static int Get() { return radio_family; }
  static void Set(int family) { radio_family = family; }
};

// The number of personalities a family allows (families 1 and 8: 2; 2 and 16: 4; 4, 32 and 64:
// 60; every other family: 0, so its images cannot be decoded).
int max_personalities(int family);
