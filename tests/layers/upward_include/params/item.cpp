// A value item that refreshes a window through the application's window table: the layer check
// must refuse the include below.
#include "params/item.h"
#include "app/window_table.h"
