#include "platform/printer.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include "platform/print_media.h"

namespace {

// The print spooler's library, loaded when the printer is first asked for: it brings a few dozen
// libraries of its own (encryption, name services, the message bus), which a start of the program
// should not wait for when most sessions never print.
#define KPV_CUPS_FUNCTIONS(F) \
  F(cupsCancelDestJob) \
  F(cupsCopyDestInfo) \
  F(cupsCreateDestJob) \
  F(cupsDoRequest) \
  F(cupsEncryption) \
  F(cupsFindDestDefault) \
  F(cupsFinishDestDocument) \
  F(cupsFreeDestInfo) \
  F(cupsFreeDests) \
  F(cupsGetDestMediaByName) \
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

DEST find_destination(const std::string& full) {
  const std::size_t slash = full.find('/');
  const std::string name = full.substr(0, slash);
  const std::string instance = slash == std::string::npos ? "" : full.substr(slash + 1);
  return DEST(cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), instance.empty() ? nullptr : instance.c_str()));
}

// What the printer says of its state: the text it was stopped or set to refuse jobs with.
std::string state_message(const cups_dest_t& dest) {
  const std::string uri = option(dest, "printer-uri-supported");
  if (uri.empty()) return "";
  ipp_t* request = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
  ipp_t* answer = cups().cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  std::string message;
  if (ipp_attribute_t* attribute = cups().ippFindAttribute(answer, "printer-state-message", IPP_TAG_TEXT)) {
    if (const char* text = cups().ippGetString(attribute, 0, nullptr)) message = text;
  }
  cups().ippDelete(answer);
  return message;
}

// Why the destination cannot take a job now; empty when it can.
std::string not_ready(const cups_dest_t& dest) {
  const bool stopped = option(dest, "printer-state") == std::to_string(IPP_PSTATE_STOPPED);
  const std::string accepting = option(dest, "printer-is-accepting-jobs");
  const bool refusing = accepting == "false" || accepting == "0";
  if (!stopped && !refusing) return "";
  std::string reason = "The printer " + full_name(dest) + (stopped ? " is stopped" : " is not accepting jobs");
  const std::string message = state_message(dest);
  return reason + (message.empty() ? "." : " (" + message + ").");
}

// The lines on a page of the medium a job gets when it asks for none: the destination's chosen
// medium, else the one its printer names as default, else the one the spooler's library picks.
int page_lines(cups_dest_t* dest) {
  INFO info(cups().cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
  if (!info) return 0;
  std::string media = option(*dest, CUPS_MEDIA);
  if (media.empty()) {
    if (ipp_attribute_t* attribute = cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info.get(), CUPS_MEDIA)) {
      if (const char* name = cups().ippGetString(attribute, 0, nullptr)) media = name;
    }
  }
  cups_size_t size{};
  const bool known =
      (!media.empty() &&
       cups().cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info.get(), media.c_str(), CUPS_MEDIA_FLAGS_DEFAULT, &size)) ||
      cups().cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size);
  return known ? lines_on_media(size.length, size.top, size.bottom) : 0;
}

// A connection of its own to the spooler's scheduler, which holds the destinations and takes the
// jobs for them.
CONNECTION connect_scheduler() {
  return CONNECTION(cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC, cups().cupsEncryption(), 1, 5000, nullptr));
}

// A job of plain text on one destination, sent as one document over a connection of its own.
class SPOOLER_JOB final : public PRINT_JOB {
 public:
  SPOOLER_JOB(DEST dest, INFO info, CONNECTION http, int id)
      : dest_(std::move(dest)), info_(std::move(info)), http_(std::move(http)), id_(id) {}
  ~SPOOLER_JOB() override {
    if (state_ == OPEN) Cancel();
  }

  bool Write(std::string_view text) override {
    if (state_ != OPEN) return Closed();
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
    const std::string reason = last_error("The printer stopped taking the document.");
    Cancel();
    reason_ = reason;
    return false;
  }

  bool Finish() override {
    if (state_ != OPEN) return Closed();
    state_ = FINISHED;
    if (succeeded(cups().cupsFinishDestDocument(http_.get(), dest_.get(), info_.get()))) return true;
    reason_ = last_error("The printer refused the document.");
    return false;
  }

  void Cancel() override {
    if (state_ == CANCELLED) return;
    // A document still being sent holds the connection: dropping it ends the document, and the
    // job is taken back over a new one.
    if (state_ == OPEN) http_.reset();
    state_ = CANCELLED;
    CONNECTION http(http_ ? std::move(http_) : connect_scheduler());
    if (!http || !succeeded(cups().cupsCancelDestJob(http.get(), dest_.get(), id_))) {
      reason_ = last_error("The print job could not be cancelled.");
    }
  }

  const std::string& Reason() const override { return reason_; }

  // Opens the job's one document; false, with `reason`, when the printer refuses it (the job is
  // then cancelled).
  bool StartDocument(const std::string& title, std::string& reason) {
    if (cups().cupsStartDestDocument(http_.get(), dest_.get(), info_.get(), id_, title.c_str(), CUPS_FORMAT_TEXT, 0, nullptr,
                              1) == HTTP_STATUS_CONTINUE) {
      return true;
    }
    reason = last_error("The printer refused the document.");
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
    // The server is looked up anew each time: the spooler may have been started or moved since.
    cups().cupsSetServer(nullptr);
    if (!connect_scheduler()) return {"", 0, std::string("The print spooler at ") + cups().cupsServer() + " is not running."};
    const DEST dest(cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!dest) return {"", 0, last_error("No default printer is set up.")};
    if (std::string reason = not_ready(*dest); !reason.empty()) return {"", 0, reason};
    return {full_name(*dest), page_lines(dest.get()), ""};
  }

  std::unique_ptr<PRINT_JOB> StartJob(const DESTINATION& destination, const std::string& title,
                                      std::string& reason) override {
    if (!cups().loaded) {
      reason = NO_SPOOLER_LIBRARY;
      return nullptr;
    }
    DEST dest = destination.name.empty() ? nullptr : find_destination(destination.name);
    if (!dest) {
      reason = destination.name.empty() ? destination.reason : last_error("The printer is not set up.");
      return nullptr;
    }
    CONNECTION http = connect_scheduler();
    INFO info(http ? cups().cupsCopyDestInfo(http.get(), dest.get()) : nullptr);
    if (!info) {
      reason = last_error("The printer does not answer.");
      return nullptr;
    }
    int id = 0;
    if (!succeeded(cups().cupsCreateDestJob(http.get(), dest.get(), info.get(), &id, title.c_str(), 0, nullptr))) {
      reason = last_error("The printer refused the job.");
      return nullptr;
    }
    auto job = std::make_unique<SPOOLER_JOB>(std::move(dest), std::move(info), std::move(http), id);
    if (!job->StartDocument(title, reason)) return nullptr;
    return job;
  }
};

PRINTER* current = nullptr;

}  // namespace

PRINTER& system_printer() {
  static SPOOLER_PRINTER printer;
  return printer;
}

PRINTER& printer() { return current ? *current : system_printer(); }

PRINTER* set_printer(PRINTER* printer) {
  PRINTER* before = current;
  current = printer;
  return before;
}
