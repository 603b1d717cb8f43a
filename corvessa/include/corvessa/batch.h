#pragma once
// A batch of scenario files: each loaded into a scenario of its own, calculated, and its
// break-even tax rate in retirement found; one row per file. A file that fails is a row with
// its status and message, never the end of the batch.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "corvessa/break_even.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "corvessa/what_if.h"

namespace corvessa {

enum class BatchStatus {
  kNotRun,             // not reached before the batch was stopped
  kCalculated,         // the figures hold
  kNotRead,            // the file could not be read (missing, not a file, a refused value)
  kOldVersion,         // a file of the 1998 version, whose format is not read
  kCheckFailed,        // the caller's input checks refused the scenario
  kCalculationFailed,  // the calculation raised an error
};

// A short word for the status: "OK", "Not run", "Not read", "Old version",
// "Input check failed", "Calculation failed".
std::string_view BatchStatusText(BatchStatus status);

struct BatchRow {
  std::string file;
  std::string owner_name;  // as far as the file was read
  BatchStatus status = BatchStatus::kNotRun;
  int32_t error_number = 0;  // kNotRead and kCalculationFailed: the error raised
  std::string message;       // why there are no figures, on one line; empty when calculated
  // kCalculated only: the summaries of both alternatives, as the Summary report shows them,
  // and Roth minus regular.
  Currency roth_cashflow;
  Currency regular_cashflow;
  Currency cashflow_difference;
  Currency roth_npv;
  Currency regular_npv;
  Currency npv_difference;
  // kCalculated only: the break-even tax rate in retirement, or why there is none, and its
  // sentence.
  BreakEven break_even;
  std::string break_even_text;
  // What the caller's notes said of the scenario read (RunBatch's `notes`), whatever came
  // after; none when the file gave no scenario.
  std::vector<std::string> notes;
};

// Notes on a scenario that refuse nothing (the program's plausibility notes), made from each
// scenario read, on the pool's threads: it must touch nothing shared.
using ScenarioNotes = std::function<std::vector<std::string>(const Owner&)>;

// One row per file, in the order given, as `run` says: its input checks are made on each
// loaded scenario before it is calculated (the program's own checks, so that a row says
// what its reports would say), and a stopped batch leaves the rows not reached kNotRun.
// Raises nothing for a failing file.
std::vector<BatchRow> RunBatch(const std::vector<std::string>& files, const WhatIfRun& run = {},
                               const ScenarioNotes& notes = {});

}  // namespace corvessa
