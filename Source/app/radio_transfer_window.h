#pragma once
// Reading and writing the radio from the menus. The radio dialog "W_RADIO_DIALOG" asks what to
// read (the whole image, the network part or the current personality) and hands the choice to
// the window factory as a read command. The transfer window ("W_RADIO_READ" for the reads 20100
// to 20102, "W_RADIO_WRITE" for the writes 20103 to 20106) opens the configured port, checks the
// radio and the data, and once it is on screen runs the transfer with its progress bar; it then
// closes and tells the main window how it went (30003 to 30006).
//
// While the transfer runs the program stays in it: the progress callback draws the bar and keeps
// the screen up to date (a resized terminal is redrawn), but no key, click or command reaches a
// window until the transfer has ended, so that nothing can change the documents or the link in
// the middle of it. What the user typed meanwhile is dropped; what the program had queued runs
// afterwards.

#include <memory>

#include "forms/window.h"
#include "radio/radio_image.h"

struct WINDOW_REQUEST;

class C_RADIO_DIALOG : public C_WINDOW {
 public:
  explicit C_RADIO_DIALOG(int number);
  int Event(const UI_EVENT& event) override;

 private:
  UI_WINDOW_OBJECT* dataType_ = nullptr;  // WFI_DATA_TYPE
};

class C_RADIO_TRANSFER_WINDOW : public C_WINDOW {
 public:
  // What a transfer window moves (its state): 1 the whole image, 2 the network part, 3 the
  // personality, 4 the whole image written without the factory's pre-checks. A write takes the
  // format given, which holds for it alone.
  explicit C_RADIO_TRANSFER_WINDOW(int number, const WRITE_FORMAT& format = WRITE_FORMAT{});
  ~C_RADIO_TRANSFER_WINDOW() override;
  // Opens the window of a read or a write, with the decoder's abort and overflow marks cleared; a
  // checked write runs the checks before a radio write first (write_pre_check), which give it its
  // format, and opens nothing when one refuses; any other write takes the format of data written
  // without the self-defined characters.
  static std::unique_ptr<C_WINDOW> Open(const WINDOW_REQUEST& request);
  int Event(const UI_EVENT& event) override;

  int writing = 0;
  int state = 0;
  int started = 0;
  WRITE_FORMAT format;

 private:
  // The checks of the window number; false when one refused.
  bool Allowed(int number);
  // For a checked write offered again: asks the radio on the cable its codeplug version and the
  // format of the write, as the checks before the first attempt did, and takes the format they
  // give; false (and told) when the radio does not answer.
  bool RadioTakesWrite();
  // Whether the radio answers that it is ready; false (and told) when it does not.
  bool RadioReady();
  // The checks that ask the radio before a write (its model, its memory layout, its codeplug
  // version); false (and told) when one refused.
  bool RadioFitsData();
  void Transfer();
  // Writes the data. A write that stopped part way leaves the radio unusable: the user is told so
  // and offered the write again, on the port opened afresh and to a radio asked again as the first
  // attempt asked it, until one gets through, the user declines or the radio there is refused.
  void Write();
  void Finish(int event, long data = 0);

  C_RADIO_IMAGE* image_ = nullptr;
  bool checked_ = false;  // a write that the checks before a radio write gave its level
};

// The progress bar of the open transfer window, or null.
extern UI_OBJECT_HANDLE transfer_progress_prompt;

// The radio protocol's progress callback: draws a bar of percent / 2 "|" (50 at most) and keeps
// the screen alive as described above.
void transfer_progress(int percent);
