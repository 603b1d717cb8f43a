// A batch of scenario files: one row per file in the order given, the figures of a whole
// calculation for a file that loads, and a row with its reason for one that does not.
#include "corvessa/batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "corvessa/error.h"
#include "what_if_test_support.h"

namespace corvessa {
namespace {

using what_if_test::kExamples;
using what_if_test::ScratchFolder;

// Paths of the example scenario files in the source tree, built from the source folder set at
// build time.
std::string Example(const std::string& name) {
  return std::string(VANTRELL_SOURCE_DIR "/examples/") + name;
}

// Binary mode keeps the \r\n line ends exactly as written.
void Write(const std::string& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Reads the whole file as bytes, with no line-end translation.
std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A whole scenario file, padded past the size of the 1998 version's files.
std::string ScenarioText(const std::string& retirement_year, const std::string& estate_year) {
  // Four sections with \r\n line ends; the 300-dash optional line is the padding, and the
  // retirement and estate-tax years are what each case changes.
  return "[General]\r\nName=Pat\r\nOptional Line=" + std::string(300, '-') +
         "\r\n[Contributions]\r\nRollover Year=2012\r\nRollover Amt=100,000\r\nROR=6\r\n"
         "[Distributions]\r\nStart Retirement=" +
         retirement_year +
         "\r\nDist Yrs=10\r\n[Tax]\r\nCurr Rate=28\r\nRetire Rate=25\r\n"
         "Est Tax Yr=" +
         estate_year + "\r\n";
}

TEST(BatchTest, EveryFileIsARowAndFailuresDoNotEndTheBatch) {
  ScratchFolder folder;
  // Each file here produces one kind of row: a year that is not a number, an old-format file, an
  // estate-tax year the calculation overflows on, and a year the check rejects.
  Write(folder.File("not_a_number.qvl"), ScenarioText("soon", "2040"));
  Write(folder.File("old.qvl"), "[General]\r\nName=Old\r\n");
  Write(folder.File("overflow.qvl"), ScenarioText("2030", "99999"));
  Write(folder.File("early_estate.qvl"), ScenarioText("2030", "2025"));
  // The analysis would start in the rollover year 2012, after the estate tax year.
  Write(folder.File("no_years.qvl"), ScenarioText("2009", "2010"));
  // The caller's checks fail on this one.
  Write(folder.File("check_raises.qvl"), ScenarioText("2030", "2041"));
  // 2 << 20 adds 2,097,152 bytes, past the 1024 KB (1,048,576 byte) limit.
  Write(folder.File("huge.qvl"), ScenarioText("2030", "2040") + std::string(2 << 20, ';'));
  // Opening a FIFO for reading blocks until a writer appears, so the batch has to refuse it by its
  // kind without waiting on it, or the run would hang.
  ASSERT_EQ(::mkfifo(folder.File("fifo.qvl").c_str(), 0600), 0);  // never waited on
  // A file of this version without its rate of return: not calculated at 0 %.
  std::string damaged = ReadText(Example(kExamples[0]));
  const size_t ror = damaged.find("\nROR=");
  damaged.erase(ror + 1, damaged.find('\n', ror + 1) - ror);
  Write(folder.File("incomplete.qvl"), damaged);
  // Rows must come back in this order, with good examples among the failures, so no failure in the
  // middle may end the batch.
  std::vector<std::string> files = {Example(kExamples[0]),
                                    folder.File("missing.qvl"),
                                    folder.File("not_a_number.qvl"),
                                    folder.File("old.qvl"),
                                    Example(kExamples[1]),
                                    folder.File("overflow.qvl"),
                                    folder.File("fifo.qvl"),
                                    folder.File(""),  // the folder itself
                                    folder.File("early_estate.qvl"),
                                    folder.File("no_years.qvl"),
                                    folder.File("check_raises.qvl"),
                                    folder.File("huge.qvl"),
                                    folder.File("incomplete.qvl"),
                                    Example(kExamples[2]),
                                    Example(kExamples[3])};

  // The caller's checks refuse one file; the library shows no message box of its own.
  std::vector<std::string> boxes;
  // Collects message box titles so the test can show that no file raised a box; the handler is
  // cleared right after the run.
  SetMessageBoxHandler(
      [&](const std::string& title, const std::string&) { boxes.push_back(title); });
  WhatIfRun run;
  // One estate year turns into a returned message and the other into a raised error, giving the
  // two check-failure rows.
  run.check = [](const Owner& o) -> std::optional<std::string> {
    if (o.EstateTaxYr() == "2025") return "Estate tax year needs to be after the retirement year.";
    if (o.EstateTaxYr() == "2041") Raise(err::kOverflow);
    return std::nullopt;
  };
  const std::vector<BatchRow> rows = RunBatch(files, run);
  SetMessageBoxHandler(nullptr);
  EXPECT_TRUE(boxes.empty());

  // The shared tail of the messages for the FIFO and for the folder, both refused with the
  // path-access error.
  const std::string kNotRegular =
      " is not a regular file (a folder, a FIFO, a device or a socket); only regular files are "
      "read or written.";
  const struct {
    BatchStatus status;
    int32_t error_number;
    const char* owner_name;
    std::string message;
  } kExpected[] = {
      {BatchStatus::kCalculated, 0, nullptr, ""},
      {BatchStatus::kNotRead, err::kFileNotFound, "",
       folder.File("missing.qvl") + " does not exist."},
      {BatchStatus::kNotRead, err::kNotANumber, "Pat",
       folder.File("not_a_number.qvl") +
           " cannot be read: its \"Start Retirement\" entry in [Distributions] is not a number "
           "(\"soon\")."},
      {BatchStatus::kOldVersion, 0, "",
       folder.File("old.qvl") +
           " looks like it was created with the 1998 version of this program. This newer "
           "version cannot read files created with the 1998 version."},
      {BatchStatus::kCalculated, 0, nullptr, ""},
      {BatchStatus::kCalculationFailed, err::kOverflow, "Pat", "The calculation fails: Overflow"},
      {BatchStatus::kNotRead, err::kPathFileAccess, "", folder.File("fifo.qvl") + kNotRegular},
      {BatchStatus::kNotRead, err::kPathFileAccess, "", folder.File("") + kNotRegular},
      {BatchStatus::kCheckFailed, 0, "Pat",
       "Estate tax year needs to be after the retirement year."},
      {BatchStatus::kCalculationFailed, 0, "Pat",
       "The calculation gives no years to report: the analysis starts in 2012, after the estate "
       "tax year 2010."},
      {BatchStatus::kCheckFailed, err::kOverflow, "Pat", "The input checks fail: Overflow"},
      {BatchStatus::kNotRead, err::kPathFileAccess, "",
       folder.File("huge.qvl") +
           " is larger than 1024 KB, far more than such a file holds; it is not read."},
      {BatchStatus::kNotRead, err::kNotANumber, "",
       folder.File("incomplete.qvl") +
           " is incomplete: it has no \"ROR\" entry in [Contributions]."},
      {BatchStatus::kCalculated, 0, nullptr, ""},
      {BatchStatus::kCalculated, 0, nullptr, ""},
  };
  ASSERT_EQ(rows.size(), std::size(kExpected));
  for (size_t i = 0; i < rows.size(); ++i) {
    const BatchRow& row = rows[i];
    SCOPED_TRACE(row.file);
    EXPECT_EQ(row.file, files[i]);
    EXPECT_EQ(row.status, kExpected[i].status)
        << BatchStatusText(row.status) << ": " << row.message;
    EXPECT_EQ(row.error_number, kExpected[i].error_number);
    EXPECT_EQ(row.message, kExpected[i].message);
    // A null name leaves the owner name to be compared below with that of the same file loaded
    // directly.
    if (kExpected[i].owner_name) {
      EXPECT_EQ(row.owner_name, kExpected[i].owner_name);
    }
    // A row that was not calculated has an empty NPV and no break-even sentence.
    if (row.status != BatchStatus::kCalculated) {
      EXPECT_EQ(row.roth_npv, Currency());
      EXPECT_TRUE(row.break_even_text.empty());
      continue;
    }
    // The figures of the file loaded and calculated the ordinary way.
    Owner owner;
    // The reference figures come from loading and calculating the file directly, on an owner of
    // its own.
    owner.Load(row.file);
    owner.Calculate();
    EXPECT_EQ(row.owner_name, owner.OwnerName());
    EXPECT_EQ(row.roth_cashflow, Currency::FromText(owner.oSummaryRoth()->Cashflow()));
    EXPECT_EQ(row.regular_cashflow, Currency::FromText(owner.oSummaryRegular()->Cashflow()));
    EXPECT_EQ(row.roth_npv, Currency::FromText(owner.oSummaryRoth()->NPV()));
    EXPECT_EQ(row.regular_npv, Currency::FromText(owner.oSummaryRegular()->NPV()));
    EXPECT_EQ(row.npv_difference, row.roth_npv - row.regular_npv);
    EXPECT_EQ(row.cashflow_difference, row.roth_cashflow - row.regular_cashflow);
    EXPECT_EQ(row.break_even_text, BreakEvenSentence(FindBreakEvenRetirementRate(owner)));
    EXPECT_EQ(row.break_even.outcome, BreakEven::Outcome::kFound);
  }
}

// Rows are compared field by field between a one-thread and a three-thread pool, so the row order
// cannot depend on which worker finishes first.
TEST(BatchTest, SameRowsWithOneThreadAndWithSeveralAndCancelStopsEarly) {
  std::vector<std::string> files;
  for (int n = 0; n < 10; ++n) {
    for (const char* name : kExamples) files.push_back(Example(name));
  }
  // A missing file at the end gives a not-read row in both runs.
  files.push_back(Example("missing.qvl"));
  TaskPool one(1);
  TaskPool three(3);
  const std::vector<BatchRow> a = RunBatch(files, {.pool = &one});
  const std::vector<BatchRow> b = RunBatch(files, {.pool = &three});
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].file, b[i].file);
    EXPECT_EQ(a[i].status, b[i].status);
    EXPECT_EQ(a[i].npv_difference, b[i].npv_difference);
    EXPECT_EQ(a[i].break_even_text, b[i].break_even_text);
  }
  EXPECT_EQ(a.back().status, BatchStatus::kNotRead);

  std::stop_source cancel;
  const std::vector<BatchRow> stopped = RunBatch(
      files, {.pool = &three, .stop = cancel.get_token(), .progress = [&](size_t done, size_t) {
                if (done == 5) cancel.request_stop();
              }});
  ASSERT_EQ(stopped.size(), files.size());
  size_t not_run = 0;
  for (const BatchRow& row : stopped) {
    if (row.status != BatchStatus::kNotRun) continue;
    ++not_run;
    EXPECT_EQ(row.message, "The batch was stopped first.");
  }
  // Every file still has a row; those not run are all but the five done and, as the bounds allow,
  // up to two more that other workers had under way.
  EXPECT_GE(not_run, files.size() - 5 - 2);
  EXPECT_LE(not_run, files.size() - 5);
}

}  // namespace
}  // namespace corvessa
