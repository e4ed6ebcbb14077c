#pragma once
// The printer: the system's default print destination, reached through the print spooler's
// library. A print job takes plain UTF-8 text, with a form feed between pages, and is printed when
// it is finished; a cancelled job prints nothing. Tests stand a printer of their own in the place
// of the system's.
//
// Every exchange with the spooler is given a bounded time (below); a spooler that has not answered
// by then is given up, and the step fails saying so. The system's printer and its jobs may be used
// from any thread: the spooler's library is used by one thread at a time.

#include <memory>
#include <string>
#include <string_view>

// How long the spooler is given to answer: to find the default destination, to start a job on it
// and to take a job back; and for each later step of a job (a part of the document, its end).
constexpr int SPOOLER_ANSWER_SECONDS = 5;
constexpr int SPOOLER_JOB_SECONDS = 30;

// The reason a step fails with when the spooler did not answer within `seconds`: it names the
// spooler's address as last looked up.
std::string spooler_no_answer(int seconds);

// A document on its way to the printer.
class PRINT_JOB {
 public:
  virtual ~PRINT_JOB() = default;
  // Sends more of the document. False when the destination refused it (Reason() says why); the
  // job is then cancelled.
  virtual bool Write(std::string_view text) = 0;
  // Ends the document, so that it is printed. False when the destination refused it.
  virtual bool Finish() = 0;
  // Takes the job back: nothing of it is printed. A job destroyed before Finish is cancelled.
  virtual void Cancel() = 0;
  // Why the last step failed, in the spooler's words.
  virtual const std::string& Reason() const = 0;
};

class PRINTER {
 public:
  // The default destination as the spooler describes it. `name` is empty when there is none or it
  // cannot take jobs now (no default destination, the spooler not running, the destination stopped
  // or refusing jobs), and `reason` then says why in the spooler's words.
  struct DESTINATION {
    std::string name;
    int page_lines = 0;  // lines on a page of its media, 0 when the media gives none
    std::string reason;
  };

  virtual ~PRINTER() = default;
  virtual DESTINATION DefaultDestination() = 0;
  // Starts a job titled `title` on the destination; null, with `reason` set, when it is refused.
  virtual std::unique_ptr<PRINT_JOB> StartJob(const DESTINATION& destination, const std::string& title,
                                              std::string& reason) = 0;
};

// The system's printer.
PRINTER& system_printer();
