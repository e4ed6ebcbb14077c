#pragma once
// Documents as a load of a radio leaves them, without the test framework, so that the fuzz
// targets and the benchmarks build them as the tests do.

#include <string>

class C_CODEPLUG;

// The model number of the first model of a family in the model table ("" when none).
std::string model_of_family(int family);

// Empties a document and gives it the first model of the family, the codeplug version and one
// personality per letter of `kinds` ('T' trunked, 'C' conventional), in that order; the first is
// selected.
void set_up_document(C_CODEPLUG& doc, int family, int version, const std::string& kinds);
