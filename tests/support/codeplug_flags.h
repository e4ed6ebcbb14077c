#pragma once
// Clears the process-wide decode and encode flags and the invalid-field list (and switches the
// list on), as every test and fuzz run starts. Free of GoogleTest, so that the fuzz targets use
// it too.
void clear_codeplug_flags();
