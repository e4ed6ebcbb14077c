// The printer through a print spooler of the test's own, whose default printer writes PDF files.

#include <gtest/gtest.h>

#include "platform/printer.h"
#include "support/cups_server.h"

namespace {

// Prints a document on the default destination; false, with the reason, when any step fails.
::testing::AssertionResult print(const std::string& title, const std::vector<std::string>& parts) {
  const PRINTER::DESTINATION destination = system_printer().DefaultDestination();
  std::string reason;
  std::unique_ptr<PRINT_JOB> job = system_printer().StartJob(destination, title, reason);
  if (!job) return ::testing::AssertionFailure() << "start: " << reason;
  for (const std::string& part : parts) {
    if (!job->Write(part)) return ::testing::AssertionFailure() << "write: " << job->Reason();
  }
  if (!job->Finish()) return ::testing::AssertionFailure() << "finish: " << job->Reason();
  return ::testing::AssertionSuccess();
}

TEST(SpoolerPrinter, PrintsTheTextPageByPageChineseIncluded) {
  C_CUPS_SERVER server;
  ASSERT_TRUE(server.Ready()) << server.Failure();
  const PRINTER::DESTINATION destination = system_printer().DefaultDestination();
  EXPECT_EQ(destination.name, server.Queue()) << destination.reason;
  ASSERT_EQ(destination.page_lines, 70);  // A4 without margins
  // A full first page: one line more than a page holds would push the rest onto a third page.
  std::string first;
  for (int line = 1; line <= destination.page_lines; ++line) first += "Channel " + std::to_string(line) + "  Base\n";
  ASSERT_TRUE(print("Channel list", {first, "\f", "频道 二  中继台\n", "Talkgroup 7\n"}));
  ASSERT_TRUE(server.WaitForIdle()) << server.Failure();
  const auto pdfs = server.Pdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs[0].filename().string().rfind("Channel_list", 0), 0u) << pdfs[0];
  EXPECT_EQ(C_CUPS_SERVER::PdfPages(pdfs[0]), 2);
  const std::string text = C_CUPS_SERVER::PdfText(pdfs[0]);
  const std::size_t page_break = text.find('\f');
  ASSERT_NE(page_break, std::string::npos) << text;
  // The columns as laid out again from the page: one space between words.
  const auto words = [](const std::string& text) {
    std::string single;
    for (const char c : text) {
      if (c != ' ' || single.empty() || single.back() != ' ') single += c;
    }
    return single;
  };
  const std::string page_one = words(text.substr(0, page_break));
  const std::string page_two = words(text.substr(page_break));
  for (const char* line : {"Channel 1 Base\n", "Channel 70 Base\n"}) {
    EXPECT_NE(page_one.find(line), std::string::npos) << line << " in\n" << page_one;
  }
  for (const char* line : {"频道 二 中继台\n", "Talkgroup 7\n"}) {
    EXPECT_NE(page_two.find(line), std::string::npos) << line << " in\n" << page_two;
  }
}

TEST(SpoolerPrinter, AStoppedOrRefusingPrinterIsNoDestinationAndSaysWhy) {
  C_CUPS_SERVER server;
  ASSERT_TRUE(server.Ready()) << server.Failure();
  struct CASE {
    std::string stop, restart, state;
  };
  const CASE cases[] = {
      {"cupsdisable -r 'Out of paper'", "cupsenable", "stopped"},
      {"cupsreject -r 'Out of paper'", "cupsaccept", "not accepting jobs"},
  };
  for (const CASE& c : cases) {
    ASSERT_TRUE(server.Command(c.stop + " " + server.Queue())) << server.Failure();
    const PRINTER::DESTINATION destination = system_printer().DefaultDestination();
    EXPECT_EQ(destination.name, "");
    for (const std::string& word : {server.Queue(), c.state, std::string("Out of paper")}) {
      EXPECT_NE(destination.reason.find(word), std::string::npos) << word << " in " << destination.reason;
    }
    ASSERT_TRUE(server.Command(c.restart + " " + server.Queue())) << server.Failure();
    EXPECT_EQ(system_printer().DefaultDestination().name, server.Queue());
  }
}

TEST(SpoolerPrinter, ACancelledJobPrintsNothing) {
  C_CUPS_SERVER server;
  ASSERT_TRUE(server.Ready()) << server.Failure();
  const PRINTER::DESTINATION destination = system_printer().DefaultDestination();
  ASSERT_EQ(destination.name, server.Queue()) << destination.reason;
  for (const bool cancel : {true, false}) {  // cancelled, or dropped before it is finished
    std::string reason;
    std::unique_ptr<PRINT_JOB> job = system_printer().StartJob(destination, "Dropped", reason);
    ASSERT_NE(job, nullptr) << reason;
    ASSERT_TRUE(job->Write("Not to be printed\n")) << job->Reason();
    if (cancel) {
      job->Cancel();
      EXPECT_EQ(job->Reason(), "");
    }
  }
  // The jobs are taken in order: once the last is printed, the ones before it are done with.
  ASSERT_TRUE(print("Kept", {"Printed\n"}));
  ASSERT_TRUE(server.WaitForIdle()) << server.Failure();
  const auto pdfs = server.Pdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_NE(C_CUPS_SERVER::PdfText(pdfs[0]).find("Printed"), std::string::npos);
}

// A spooler that takes the connection and never answers is given up once its time is up, with a
// reason that says where it is and how long it was waited for; no job starts on it either.
TEST(SpoolerPrinter, ASpoolerThatNeverAnswersIsGivenUpSayingWhereAndAfterHowLong) {
  C_SILENT_SPOOLER spooler;
  ASSERT_TRUE(spooler.Ready());
  const std::string silent = "The print spooler at " + spooler.Address() + " did not answer within " +
                             std::to_string(SPOOLER_ANSWER_SECONDS) + " s.";
  const PRINTER::DESTINATION destination = system_printer().DefaultDestination();
  EXPECT_EQ(destination.name, "");
  EXPECT_EQ(destination.reason, silent);
  EXPECT_EQ(spooler_no_answer(SPOOLER_ANSWER_SECONDS), silent);
  std::string reason;
  EXPECT_EQ(system_printer().StartJob({"office", 0, ""}, "Channels", reason), nullptr);
  EXPECT_EQ(reason, silent);
}

}  // namespace
