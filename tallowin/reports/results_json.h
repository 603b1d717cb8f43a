#pragma once
// The results of a calculated scenario as one JSON document (RFC 8259, UTF-8), for scripts:
// what the reports and the yearly CSV file say, with every figure a JSON number.
//
//   {
//     "Scenario": "plans/pat.qvl",          the scenario file as the command line named it
//     "Inputs": {"OwnerName": "Pat Example", "CostOfCapital": 5, "RolloverAmount": 100000,
//                "IsRollover": true, ...},   every input as the file holds it, by the
//                                            property name the map's axes use: a number as a
//                                            number, a yes/no as true/false, a text (a name, a
//                                            date of birth) as text, an empty value as null
//     "Summary": {"Regular": {"Cashflow": 761858, "NPV": 662494}, "Roth": {...}},
//     "Years": {"Regular": [{"Year": 2028, "AgeOwner": 57, ..., "PresentValue": 0}, ...],
//               "Roth": [...]},             every year's record, the CSV file's columns
//     "BreakEvenRate": 50.07,               the break-even tax rate in retirement, or null
//     "BreakEvenAbove": "Roth",             the alternative ahead above it, or null
//     "BreakEven": "Break-even tax rate in retirement: 50.07 % (...)",
//     "Notes": ["A rate of return of 30% is far above 25% a year: check that it is meant."]
//   }
//
// Amounts are exact: whole amounts are integers, others the decimal the CSV file writes. The
// document is built from a table of its parts (results_json.cpp), in this order; a part added
// there comes after the others.
#include <string>
#include <vector>

#include "corvessa/break_even.h"
#include "corvessa/owner.h"

namespace tallowin {

// What the document says beside the scenario's own inputs and results.
struct ResultsJsonExtras {
  std::string scenario_file;
  corvessa::BreakEven break_even;
  std::vector<std::string> notes;
};

// The whole document for a calculated scenario, indented by two blanks, ending in a line end.
// (The only symbol of its file the library shows: the JSON code stays inside it.)
[[gnu::visibility("default")]] std::string ResultsJson(const corvessa::Owner& owner,
                                                       const ResultsJsonExtras& extras);

}  // namespace tallowin
