#include "platform/printer.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/print_media.h"

namespace {

// The print spooler's library, loaded when the printer is first asked for: it brings a few dozen
// libraries of its own (encryption, name services, the message bus), which a start of the program
// should not wait for when most sessions never print.
#define KPV_CUPS_FUNCTIONS(F) \
  F(cupsCancelDestJob) \
  F(cupsCopyDest) \
  F(cupsCopyDestInfo) \
  F(cupsCreateDestJob) \
  F(cupsDoRequest) \
  F(cupsEncryption) \
  F(cupsFindDestDefault) \
  F(cupsFinishDestDocument) \
  F(cupsFreeDestInfo) \
  F(cupsFreeDests) \
  F(cupsGetDest) \
  F(cupsGetDestMediaByName) \
  F(cupsGetDests2) \
  F(cupsGetDestMediaDefault) \
  F(cupsGetNamedDest) \
  F(cupsGetOption) \
  F(cupsLastErrorString) \
  F(cupsServer) \
  F(cupsSetServer) \
  F(cupsStartDestDocument) \
  F(cupsWriteRequestData) \
  F(httpClose) \
  F(httpConnect2) \
  F(httpSetTimeout) \
  F(ippAddString) \
  F(ippDelete) \
  F(ippFindAttribute) \
  F(ippGetString) \
  F(ippNewRequest) \
  F(ippPort) \

struct CUPS_LIBRARY {
#define KPV_CUPS_POINTER(name) decltype(&::name) name = nullptr;
  KPV_CUPS_FUNCTIONS(KPV_CUPS_POINTER)
#undef KPV_CUPS_POINTER
  bool loaded = false;
};

const CUPS_LIBRARY& cups() {
  static const CUPS_LIBRARY library = [] {
    CUPS_LIBRARY functions;
    void* handle = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return functions;
    bool all = true;
#define KPV_CUPS_FIND(name) \
  all = all && (functions.name = reinterpret_cast<decltype(functions.name)>(::dlsym(handle, #name))) != nullptr;
    KPV_CUPS_FUNCTIONS(KPV_CUPS_FIND)
#undef KPV_CUPS_FIND
    functions.loaded = all;
    return functions;
  }();
  return library;
}

constexpr const char* NO_SPOOLER_LIBRARY = "The print spooler's library (libcups.so.2) is not installed.";

// The spooler's library is used by one thread at a time. The lock lives as long as the process: a
// thread may still be in the library while the program ends.
std::recursive_mutex& cups_lock() {
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

// The spooler's address as last looked up, for the reason of a step given up.
std::mutex& address_lock() {
  static auto* lock = new std::mutex;
  return *lock;
}
std::string& last_address() {
  static auto* address = new std::string;
  return *address;
}

// Looks the spooler's address up afresh (it may have been started or moved since), as this thread's
// library sees it; answers it.
std::string look_up_server() {
  cups().cupsSetServer(nullptr);
  std::string address = cups().cupsServer();
  const std::lock_guard lock(address_lock());
  last_address() = address;
  return address;
}

using CLOCK = std::chrono::steady_clock;

// The end of the time an exchange is given. A connection waiting for the spooler asks it every
// slice whether to go on waiting.
struct DEADLINE {
  explicit DEADLINE(int allowed) { Arm(allowed); }
  void Arm(int allowed) {
    seconds = allowed;
    at = CLOCK::now() + std::chrono::seconds(allowed);
    passed = false;
  }
  int MillisecondsLeft() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(at - CLOCK::now()).count();
    return static_cast<int>(std::max<long long>(1, left));
  }
  bool Passed() {
    passed = passed || CLOCK::now() >= at;
    return passed;
  }

  int seconds = 0;
  CLOCK::time_point at;
  bool passed = false;
};

constexpr double WAIT_SLICE_SECONDS = 0.1;

int keep_waiting(http_t*, void* data) { return static_cast<DEADLINE*>(data)->Passed() ? 0 : 1; }

// The spooler's words on a failed step, `fallback` when it gave none; or that it did not answer
// within the step's time.
std::string failure(DEADLINE& deadline, const char* fallback);

struct DEST_FREE {
  void operator()(cups_dest_t* dest) const { cups().cupsFreeDests(1, dest); }
};
using DEST = std::unique_ptr<cups_dest_t, DEST_FREE>;
struct INFO_FREE {
  void operator()(cups_dinfo_t* info) const { cups().cupsFreeDestInfo(info); }
};
using INFO = std::unique_ptr<cups_dinfo_t, INFO_FREE>;
struct HTTP_CLOSE {
  void operator()(http_t* http) const { cups().httpClose(http); }
};
using CONNECTION = std::unique_ptr<http_t, HTTP_CLOSE>;

// The spooler's words on its last refusal; `fallback` when it gave none.
std::string last_error(const char* fallback) {
  const char* text = cups().cupsLastErrorString();
  return text && *text ? text : fallback;
}

bool succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

std::string option(const cups_dest_t& dest, const char* name) {
  const char* value = cups().cupsGetOption(name, dest.num_options, dest.options);
  return value ? value : "";
}

// "name" or "name/instance", as the spooler's own commands write a destination.
std::string full_name(const cups_dest_t& dest) {
  std::string name = dest.name;
  if (dest.instance) name += std::string("/") + dest.instance;
  return name;
}

std::string failure(DEADLINE& deadline, const char* fallback) {
  return deadline.Passed() ? spooler_no_answer(deadline.seconds) : last_error(fallback);
}

// The destination of that full name among those of the spooler at the connection. (Asked for the
// name alone, the library looks further when the spooler does not answer, over connections of its
// own that wait a minute each.)
DEST find_destination(http_t* http, const std::string& full) {
  const std::size_t slash = full.find('/');
  const std::string name = full.substr(0, slash);
  const std::string instance = slash == std::string::npos ? "" : full.substr(slash + 1);
  cups_dest_t* all = nullptr;
  const int count = cups().cupsGetDests2(http, &all);
  cups_dest_t* copy = nullptr;
  if (cups_dest_t* found = cups().cupsGetDest(name.c_str(), instance.empty() ? nullptr : instance.c_str(), count, all)) {
    cups().cupsCopyDest(found, 0, &copy);
  }
  cups().cupsFreeDests(count, all);
  return DEST(copy);
}

// What the printer says of its state: the text it was stopped or set to refuse jobs with.
std::string state_message(http_t* http, const cups_dest_t& dest) {
  const std::string uri = option(dest, "printer-uri-supported");
  if (uri.empty()) return "";
  ipp_t* request = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
  ipp_t* answer = cups().cupsDoRequest(http, request, "/");
  std::string message;
  if (ipp_attribute_t* attribute = cups().ippFindAttribute(answer, "printer-state-message", IPP_TAG_TEXT)) {
    if (const char* text = cups().ippGetString(attribute, 0, nullptr)) message = text;
  }
  cups().ippDelete(answer);
  return message;
}

// Why the destination cannot take a job now; empty when it can.
std::string not_ready(http_t* http, const cups_dest_t& dest) {
  const bool stopped = option(dest, "printer-state") == std::to_string(IPP_PSTATE_STOPPED);
  const std::string accepting = option(dest, "printer-is-accepting-jobs");
  const bool refusing = accepting == "false" || accepting == "0";
  if (!stopped && !refusing) return "";
  std::string reason = "The printer " + full_name(dest) + (stopped ? " is stopped" : " is not accepting jobs");
  const std::string message = state_message(http, dest);
  return reason + (message.empty() ? "." : " (" + message + ").");
}

// The lines on a page of the medium a job gets when it asks for none: the destination's chosen
// medium, else the one its printer names as default, else the one the spooler's library picks.
int page_lines(http_t* http, cups_dest_t* dest) {
  INFO info(cups().cupsCopyDestInfo(http, dest));
  if (!info) return 0;
  std::string media = option(*dest, CUPS_MEDIA);
  if (media.empty()) {
    if (ipp_attribute_t* attribute = cups().cupsFindDestDefault(http, dest, info.get(), CUPS_MEDIA)) {
      if (const char* name = cups().ippGetString(attribute, 0, nullptr)) media = name;
    }
  }
  cups_size_t size{};
  const bool known =
      (!media.empty() &&
       cups().cupsGetDestMediaByName(http, dest, info.get(), media.c_str(), CUPS_MEDIA_FLAGS_DEFAULT, &size)) ||
      cups().cupsGetDestMediaDefault(http, dest, info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size);
  return known ? lines_on_media(size.length, size.top, size.bottom) : 0;
}

// A connection of its own to the spooler's scheduler, which holds the destinations and takes the
// jobs for them; it waits for the scheduler until the deadline, which must outlive it.
CONNECTION connect_scheduler(DEADLINE& deadline) {
  CONNECTION http(cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC, cups().cupsEncryption(), 1,
                                      deadline.MillisecondsLeft(), nullptr));
  if (http) cups().httpSetTimeout(http.get(), WAIT_SLICE_SECONDS, keep_waiting, &deadline);
  return http;
}

std::string not_running(DEADLINE& deadline, const std::string& server) {
  return deadline.Passed() ? spooler_no_answer(deadline.seconds) : "The print spooler at " + server + " is not running.";
}

// A job of plain text on one destination, sent as one document over a connection of its own.
class SPOOLER_JOB final : public PRINT_JOB {
 public:
  SPOOLER_JOB(DEST dest, INFO info, CONNECTION http, int id)
      : dest_(std::move(dest)), info_(std::move(info)), http_(std::move(http)), id_(id) {
    cups().httpSetTimeout(http_.get(), WAIT_SLICE_SECONDS, keep_waiting, &deadline_);
  }
  ~SPOOLER_JOB() override {
    const std::lock_guard lock(cups_lock());
    if (state_ == OPEN) Cancel();
    http_.reset();
    info_.reset();
    dest_.reset();
  }

  bool Write(std::string_view text) override {
    const std::lock_guard lock(cups_lock());
    if (state_ != OPEN) return Closed();
    deadline_.Arm(SPOOLER_JOB_SECONDS);
    // The spooler's text filter starts a new page when a line begins below the last line of a page,
    // so the line break that ends a full page, followed by a form feed, would leave a blank page.
    // A form feed ends its line itself: the line break just before one is dropped (and so is the
    // one that ends the document).
    std::string sent;
    sent.reserve(text.size() + 1);
    for (const char c : text) {
      if (line_break_held_ && c != '\f') sent += '\n';
      line_break_held_ = c == '\n';
      if (!line_break_held_) sent += c;
    }
    if (sent.empty() || cups().cupsWriteRequestData(http_.get(), sent.data(), sent.size()) == HTTP_STATUS_CONTINUE) return true;
    const std::string reason = failure(deadline_, "The printer stopped taking the document.");
    Cancel();
    reason_ = reason;
    return false;
  }

  bool Finish() override {
    const std::lock_guard lock(cups_lock());
    if (state_ != OPEN) return Closed();
    state_ = FINISHED;
    deadline_.Arm(SPOOLER_JOB_SECONDS);
    if (succeeded(cups().cupsFinishDestDocument(http_.get(), dest_.get(), info_.get()))) return true;
    reason_ = failure(deadline_, "The printer refused the document.");
    return false;
  }

  void Cancel() override {
    const std::lock_guard lock(cups_lock());
    if (state_ == CANCELLED) return;
    // A document still being sent holds the connection: dropping it ends the document, and the
    // job is taken back over a new one.
    if (state_ == OPEN) http_.reset();
    state_ = CANCELLED;
    deadline_.Arm(SPOOLER_ANSWER_SECONDS);
    if (!http_) {
      look_up_server();
      http_ = connect_scheduler(deadline_);
    }
    if (!http_ || !succeeded(cups().cupsCancelDestJob(http_.get(), dest_.get(), id_))) {
      reason_ = failure(deadline_, "The print job could not be cancelled.");
    }
    http_.reset();
  }

  const std::string& Reason() const override { return reason_; }

  // Opens the job's one document; false, with `reason`, when the printer refuses it (the job is
  // then cancelled).
  bool StartDocument(const std::string& title, std::string& reason) {
    const std::lock_guard lock(cups_lock());
    deadline_.Arm(SPOOLER_ANSWER_SECONDS);
    if (cups().cupsStartDestDocument(http_.get(), dest_.get(), info_.get(), id_, title.c_str(), CUPS_FORMAT_TEXT, 0, nullptr,
                              1) == HTTP_STATUS_CONTINUE) {
      return true;
    }
    reason = failure(deadline_, "The printer refused the document.");
    Cancel();
    return false;
  }

 private:
  enum STATE { OPEN, FINISHED, CANCELLED };

  bool Closed() {
    reason_ = "The print job is already closed.";
    return false;
  }

  DEST dest_;
  INFO info_;
  DEADLINE deadline_{SPOOLER_ANSWER_SECONDS};  // the connection asks it: it outlives the connection
  CONNECTION http_;
  int id_;
  STATE state_ = OPEN;
  bool line_break_held_ = false;
  std::string reason_;
};

class SPOOLER_PRINTER final : public PRINTER {
 public:
  DESTINATION DefaultDestination() override {
    if (!cups().loaded) return {"", 0, NO_SPOOLER_LIBRARY};
    const std::lock_guard lock(cups_lock());
    const std::string server = look_up_server();
    DEADLINE deadline(SPOOLER_ANSWER_SECONDS);
    const CONNECTION http = connect_scheduler(deadline);
    if (!http) return {"", 0, not_running(deadline, server)};
    const DEST dest(cups().cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (!dest) return {"", 0, failure(deadline, "No default printer is set up.")};
    const std::string reason = not_ready(http.get(), *dest);
    const int lines = reason.empty() ? page_lines(http.get(), dest.get()) : 0;
    // What the spooler did not answer in time is not known: the destination is not taken.
    if (deadline.Passed()) return {"", 0, spooler_no_answer(deadline.seconds)};
    if (!reason.empty()) return {"", 0, reason};
    return {full_name(*dest), lines, ""};
  }

  std::unique_ptr<PRINT_JOB> StartJob(const DESTINATION& destination, const std::string& title,
                                      std::string& reason) override {
    if (!cups().loaded) {
      reason = NO_SPOOLER_LIBRARY;
      return nullptr;
    }
    if (destination.name.empty()) {
      reason = destination.reason;
      return nullptr;
    }
    const std::lock_guard lock(cups_lock());
    const std::string server = look_up_server();
    DEADLINE deadline(SPOOLER_ANSWER_SECONDS);
    CONNECTION http = connect_scheduler(deadline);
    if (!http) {
      reason = not_running(deadline, server);
      return nullptr;
    }
    DEST dest = find_destination(http.get(), destination.name);
    if (!dest) {
      reason = failure(deadline, "The printer is not set up.");
      return nullptr;
    }
    INFO info(cups().cupsCopyDestInfo(http.get(), dest.get()));
    if (!info) {
      reason = failure(deadline, "The printer does not answer.");
      return nullptr;
    }
    int id = 0;
    if (!succeeded(cups().cupsCreateDestJob(http.get(), dest.get(), info.get(), &id, title.c_str(), 0, nullptr))) {
      reason = failure(deadline, "The printer refused the job.");
      return nullptr;
    }
    auto job = std::make_unique<SPOOLER_JOB>(std::move(dest), std::move(info), std::move(http), id);
    if (!job->StartDocument(title, reason)) return nullptr;
    return job;
  }
};

}  // namespace

std::string spooler_no_answer(int seconds) {
  std::string address;
  {
    const std::lock_guard lock(address_lock());
    address = last_address();
  }
  return "The print spooler" + (address.empty() ? std::string() : " at " + address) + " did not answer within " +
         std::to_string(seconds) + " s.";
}

PRINTER& system_printer() {
  static SPOOLER_PRINTER printer;
  return printer;
}
