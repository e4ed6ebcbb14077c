// The directory's answers to the radio-wide records. Until the personality directory holds the
// radio-wide data record and the personality list, a document has neither.
#include "records/radio_wide_links.h"

C_RADIO_WIDE_DATA* document_radio_wide_data(const CODEPLUG_CONTEXT*) { return nullptr; }

C_PERSONALITY* document_append_conv_personality(CODEPLUG_CONTEXT*) { return nullptr; }
