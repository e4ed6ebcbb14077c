/*
 * Loads the file picked in a dialog into edit_codeplug and tells the main window where the data
 * came from. On OK, Accept has FileToRead open the file and back edit_codeplug up in
 * reference_codeplug; for codeplug files it then works out the type, lets MayRead refuse and hands
 * the stream to a reader through Read. Readers write straight into edit_codeplug, so a failed read
 * is undone from reference_codeplug and the saved C_LOAD_STATE. The abort and overflow marks are
 * shared with the decoder: start_decode must run before a reader, and the marks are tested after
 * it.
 */
#include "app/file_dialogs.h"

#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/loaded_data.h"
#include "app/main_window.h"
#include "app/window_table.h"
#include "radio/codeplug_file.h"
#include "radio/codeplug_file_old.h"
#include "radio/stream.h"
#include "records/codeplug.h"
#include "services/cursor.h"
#include "services/error_status.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {

// Needs both flags, and shows the message itself, so a caller only has to stop on false.
bool complete_usable() {
  const CODEPLUG_CONTEXT& context = edit_codeplug.context;
  if (context.CompleteLoaded() && context.CompleteValid()) return true;
  message_box(MSG_CAPTION, MSG_LOAD_COMPLETE_FIRST, 0);
  return false;
}

// Goes by the kind of the current personality, not by anything in the file.
bool trunked() {
  if (edit_codeplug.current_kind == C_PERSONALITY::KIND_TRUNKED) return true;
  message_box(MSG_CAPTION, MSG_CONVENTIONAL_NO_NETWORK, 0);
  return false;
}

// Without a main window the data count as unmodified and no question is put.
bool unmodified_or_asked() { return !(main_window && main_window->modified) || C_FILE_DIALOG::Ask(MSG_ASK_MODIFIED); }

}  // namespace

// --- open -----------------------------------------------------------------------------------------

C_FILE_OPEN_WINDOW::C_FILE_OPEN_WINDOW(int number, C_APP_CONTEXT& app) : C_FILE_DIALOG(number, false, app) {
  Attach(number);
}

std::unique_ptr<C_WINDOW> C_FILE_OPEN_WINDOW::Open(const WINDOW_REQUEST& request) {
  start_decode();
  return std::make_unique<C_FILE_OPEN_WINDOW>(request.number, request.context);
}

// The && chains stop at the first refusal, so conditions that need no answer stand before the
// questions. The types from OLD_512_NETWORK on ask about the older version whatever the version
// number says.
bool C_FILE_OPEN_WINDOW::MayRead(int type, int version) {
  // A file of version 12 is older, one of 13 is not.
  const bool older = version < 13;
  switch (type) {
    case FILE_TYPE::NETWORK:
      return complete_usable() && trunked() && (!older || Ask(MSG_ASK_OLDER_VERSION)) && unmodified_or_asked();
    case FILE_TYPE::PERSONALITY:
      return complete_usable() && Ask(MSG_ASK_LOAD_PERSONALITY) && unmodified_or_asked() &&
             (!older || Ask(MSG_ASK_OLDER_VERSION));
    case FILE_TYPE::COMPLETE:
      // Complete files of versions 8 and 9 load without the question; 7 or 10 still asks.
      return unmodified_or_asked() && (!older || version == 8 || version == 9 || Ask(MSG_ASK_OLDER_VERSION));
    case FILE_TYPE::OLD_512_NETWORK:
    case FILE_TYPE::OLD_768_NETWORK:
      return complete_usable() && trunked() && Ask(MSG_ASK_OLDER_VERSION) && unmodified_or_asked();
    case FILE_TYPE::OLD_512_PERSONALITY:
    case FILE_TYPE::OLD_768_PERSONALITY:
      return complete_usable() && unmodified_or_asked() && Ask(MSG_ASK_OLDER_VERSION);
    case FILE_TYPE::OLD_512_COMPLETE:
    case FILE_TYPE::OLD_768_COMPLETE:
      return unmodified_or_asked() && Ask(MSG_ASK_OLDER_VERSION);
    // An unknown type passes so that Read can set BAD_FORMAT and Accept can show it.
    default:
      return true;
  }
}

int C_FILE_OPEN_WINDOW::Read(int type, C_FILE_STREAM& stream, const OLD_FORMAT_KEYS& keys) {
  // Holds only while the 768 types are numbered from OLD_768_NETWORK up and the 512 types below
  // it. Only the ReadOld calls use the result.
  const int format = type >= FILE_TYPE::OLD_768_NETWORK ? 768 : 512;
  switch (type) {
    case FILE_TYPE::NETWORK: {
      const int read = C_NETWORK_FILE(&stream).Read(&edit_codeplug);
      message_box(MSG_CAPTION, MSG_NETWORK_FILE_READ, 0);
      return read;
    }
    case FILE_TYPE::PERSONALITY:
      return C_PERSONALITY_FILE(&stream).Read(&edit_codeplug);
    case FILE_TYPE::COMPLETE:
      return C_COMPLETE_FILE(&stream).Read(&edit_codeplug);
    case FILE_TYPE::OLD_512_NETWORK:
    case FILE_TYPE::OLD_768_NETWORK:
      return C_OLD_NETWORK_FILE(&stream).ReadOld(&edit_codeplug, format, keys);
    case FILE_TYPE::OLD_512_PERSONALITY:
    case FILE_TYPE::OLD_768_PERSONALITY:
      return C_OLD_PERSONALITY_FILE(&stream).ReadOld(&edit_codeplug, format, keys);
    case FILE_TYPE::OLD_512_COMPLETE:
    case FILE_TYPE::OLD_768_COMPLETE:
      return C_OLD_COMPLETE_FILE(&stream).ReadOld(&edit_codeplug, format, keys);
    default:
      // No reader runs here to report an error, so it is set for the error_status.Show in Accept.
      error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR::BAD_FORMAT);
      return 1;
  }
}

void C_FILE_OPEN_WINDOW::Accept() {
  const CODEPLUG_CONTEXT& context = edit_codeplug.context;
  // Must come before FileToRead, whose backup is what a failed read goes back to.
  if (context.NetworkLoaded() || context.PersonalityLoaded()) edit_codeplug.StoreCurrentIntoEntry();
  const C_LOAD_STATE before = C_LOAD_STATE::Save();
  const std::unique_ptr<C_FILE_STREAM> file = FileToRead();
  if (!file) return;
  C_FILE_STREAM& stream = *file;
  char version_text[7] = {};
  codeplug_file_version_text(stream, version_text);
  // The length is given because a string built from the bare array would end at the first 0 byte,
  // losing all six characters when that byte leads.
  const int version = version_text_value(std::string(version_text, 6));  // its first byte may be 0
  const OLD_FORMAT_KEYS keys = old_format_keys();
  const int type = codeplug_file_type(stream, keys);
  if (!MayRead(type, version)) return;
  // A mark set since Open cleared them would make a good file count as aborted below.
  start_decode();
  const int read = Read(type, stream, keys);
  stream.Close();
  const bool complete = type == FILE_TYPE::COMPLETE || type == FILE_TYPE::OLD_512_COMPLETE || type == FILE_TYPE::OLD_768_COMPLETE;
  const bool network = type == FILE_TYPE::NETWORK || type == FILE_TYPE::OLD_512_NETWORK || type == FILE_TYPE::OLD_768_NETWORK;
  if (read == 2 && complete) {
    message_box_format(MSG_NEED_COMPLETE_IMAGE, 0);
    return;
  }
  // An abort counts as failure even when the reader returned 0. A 2 from a network or personality
  // reader also lands here.
  if (decode_aborted() || read != 0) {
    // Whatever the reader took in goes: the documents and the load state are what they were
    // before OK. The message tells why.
    const bool overflow = personality_overflow_set(), aborted = decode_aborted();
    edit_codeplug = reference_codeplug;
    before.Restore();
    // Tested before the abort, so with both marks set the user is told of the personalities.
    if (overflow) {
      message_box(MSG_CAPTION, MSG_TOO_MANY_PERSONALITIES, 0);
      Close();
    } else if (aborted) {
      message_box(MSG_CAPTION, MSG_DECODE_ABANDONED, 0);
      Close();
    } else {
      // Unlike the two cases above, this leaves the dialog open for another choice.
      error_status.Show();
    }
    return;
  }
  if (!main_window) return;
  main_window->modified = 0;
  if (complete) {
    // Network and personality files leave this mark as it was.
    complete_read_from_radio = 0;
    if (main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, last_file_name, 13) == 1) Close();
    // Personalities are numbered from 1: with three, n runs 1, 2, 3. The loop touches none of the
    // dialog's members, so it does not depend on whether Close was called.
    for (int n = 1; n <= edit_codeplug.PersonalityCount(); ++n) {
      main_window->SetPersonalitySource(SOURCE_KIND::FILE, last_file_name, n);
      main_window->SetNetworkSource(SOURCE_KIND::FILE, last_file_name, n);
    }
    main_window->ShowPersonalitySource();
  } else if (main_window->DataLoaded(network ? LOADED::NETWORK : LOADED::PERSONALITY, SOURCE_KIND::FILE, last_file_name,
                                     12) == 1) {
    Close();
  }
}

// --- option board ---------------------------------------------------------------------------------

C_OPTION_BOARD_OPEN_WINDOW::C_OPTION_BOARD_OPEN_WINDOW(int number, C_APP_CONTEXT& app)
    : C_FILE_DIALOG(number, true, app) {
  Attach(number);
}

// Asks no questions and checks no file type; once the file is open, the dialog closes whether the
// read succeeds or fails.
void C_OPTION_BOARD_OPEN_WINDOW::Accept() {
  const std::unique_ptr<C_FILE_STREAM> file = FileToRead();
  if (!file) return;
  C_FILE_STREAM& stream = *file;
  // The board is decoded with flags of its own; the load state is put back, read or not.
  const C_LOAD_STATE before = C_LOAD_STATE::Save();
  start_decode();
  // The abort mark is looked at only after Read has returned 0.
  const bool read = C_OPTION_BOARD_FILE(&stream).Read(&edit_codeplug) == 0 && !decode_aborted();
  stream.Close();
  if (read) {
    // Restored before the board's flag is set, so that the flag stands whatever the saved state
    // held.
    before.Restore();
    edit_codeplug.context.SetOptionBoardLoaded(1);
    if (main_window) main_window->ShowOptionBoardSource(SOURCE_KIND::FILE, last_file_name);
    const C_OPTION_BOARD_DATA& board = edit_codeplug.directory.radio_wide.mobile_parameters.menu_options.option_board_data;
    message_box_format(MSG_OPTION_BOARD, 0, static_cast<long>(board.columns.GetValue()),
                       static_cast<long>(board.rows.GetValue()));
  } else {
    // What the reader took in goes.
    edit_codeplug = reference_codeplug;
    before.Restore();
    // Cleared even if a board was loaded before, and the source shown is emptied with it.
    edit_codeplug.context.SetOptionBoardLoaded(0);
    if (main_window) main_window->ShowOptionBoardSource(SOURCE_KIND::FILE, {});
    message_box_format(MSG_OPTION_BOARD_READ_FAILED, 0);
  }
  Close();
}
