#pragma once
// Where the running program lives: the program keeps its configuration, its key file, the
// network list and its language files beside its executable, whatever the working directory.

#include <string>

// The path of the running program's executable file, as the system knows it (the link
// /proc/self/exe), however the program was started. Only where that link cannot be read (no /proc
// mounted) is the path worked out from the name the program was started by: a name with a slash
// is taken from the working directory, a bare name is looked up in the directories of PATH. Empty
// when nothing answers.
std::string running_program_path(const char* argv0);

// The same with the link to read given (the seam of the tests; the program reads /proc/self/exe).
std::string running_program_path_from(const std::string& self_link, const char* argv0);
