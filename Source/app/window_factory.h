#pragma once
// The window factory, C_MAIN_WINDOW::OpenWindow (defined in window_factory.cpp): the number asked
// for becomes the variant that fits the loaded data (forms/window_variant.h), an open window comes
// to the front, and otherwise the window table's constructor of the number builds the window
// (window_table.h). Here too: which numbers open no window at all, how a form class reaches the
// factory, the serial link the radio windows open, and the checks before a radio write.

#include <array>

#include "radio/radio_image.h"

class C_APP_CONTEXT;
class C_FORM_HOST;
class C_WINDOW;

// Builds the form of a window number for the forms' host, as a child of its main window; the
// application context holds the one in use.
using FORM_WINDOW_MAKER = C_WINDOW* (*)(C_FORM_HOST& host, int number);

// True for the numbers the factory opens nothing for, whatever is loaded: the presentation, which
// would need an outside viewer that the program does not run, and the forms while the context has
// no form maker. Their menu items stay disabled.
bool window_never_opens(const C_APP_CONTEXT& context, int number);

// Opens the serial link on a port index (0 is COM1) at 9600 baud as radio_link, replacing the one
// open before. Answers 1 when a new link was opened; an index outside 0 to 3 answers 0 quietly, a
// port that does not open keeps the previous link and says in one message which port it is, the
// device it stands for and the system's reason (with the dialout group when permission was
// refused). In every case the radio protocol is handed the current link.
int open_radio_link(int index);
// The message of a port (index 0 is COM1) that did not open with the system's error number:
// the port, its device and the error's text; for a refused permission, the dialout group.
void show_port_failure(int index, int error);
// Makes the link on the port of the configuration radio_link, keeping it when it is open already
// (a data directory that the configuration finds gone on the way is told, tell_config_notices),
// and answers 1; a port that does not open has said why and answers 0, a port index outside the
// four ports shows message 58 and answers 0.
int open_configured_radio_link();
// Deletes radio_link and hands the radio protocol no link.
void close_radio_link();

// The codeplug version code of a radio, as it answers it.
using WRITE_VERSION = std::array<char, 32>;
// Asks the radio on the open link its codeplug version; false after message 64 when it does not
// answer.
bool read_write_version(WRITE_VERSION& version);
// The format and level a write takes for a radio of that codeplug version: a radio of version 4
// below minor 2 is asked whether to take the self-defined characters in the newer format (message
// 189); any other radio is written without them (write_format of radio/radio_image.h). The answer
// holds for that write alone. Both attempts of a checked write and its size check ask this.
WRITE_FORMAT choose_write_format(const WRITE_VERSION& version);
// The checks before the edited data are written to a radio (network part, personality part or
// the whole image): the radio's codeplug version is read once over the configured port (a radio of
// version 4 below minor 2 is asked whether to take the self-defined characters), the parts must be
// loaded, the image must fit in the format chosen, a radio of several personalities without a
// button that steps through them is asked about, and the user confirms. Answers 1 with the format
// of the write when the write may go ahead, else 0 after its message.
int write_pre_check(WRITE_FORMAT& format);
// A radio of several personalities needs a button that steps through them: without one the user is
// asked (message 175). Answers 0 when the user cancels.
int step_button_check();
