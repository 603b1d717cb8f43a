#include "reports/results_json.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "corvessa/error.h"
#include "corvessa/inputs.h"
#include "corvessa/money.h"
#include "corvessa/results.h"
#include "corvessa/what_if.h"
#include "reports/yearly_csv.h"

namespace tallowin {
namespace {

using Json = nlohmann::ordered_json;
using corvessa::StoredAmount;

// A plain number as the money module writes it ("-2000", "1234.5") as a JSON number: an
// integer when it is whole, otherwise the nearest double (which prints back as the same
// decimal); a text that is none, as text; an empty value as null.
Json Value(const StoredAmount::Plain& value) {
  if (value.text.empty()) return nullptr;
  if (!value.is_number) return value.text;
  const char* first = value.text.data();
  const char* last = first + value.text.size();
  int64_t whole = 0;
  if (auto [end, error] = std::from_chars(first, last, whole);
      error == std::errc() && end == last) {
    return whole;
  }
  double number = 0;
  if (auto [end, error] = std::from_chars(first, last, number);
      error == std::errc() && end == last) {
    return number;
  }
  return value.text;
}

// A stored input that is a number as a JSON number; any other text as it is held.
Json NumberInput(const std::string& stored) {
  if (!corvessa::IsNumber(stored)) return Value({stored, false});
  try {
    return Value({corvessa::Currency::FromText(stored).Text(), true});
  } catch (const corvessa::Error&) {
    return stored;  // beyond what an amount holds: the text
  }
}

Json Inputs(const corvessa::Owner& owner) {
  using corvessa::Input;
  using corvessa::InputKind;
  Json inputs = Json::object();
  // Switches are booleans; names and the version are texts whatever they hold; every other
  // input is a number when it holds one (a date of birth never does).
  for (const corvessa::InputEntry& entry : corvessa::Catalogue()) {
    const std::string& stored = owner.StoredText(entry.input);
    auto& value = inputs[std::string(entry.property)];
    if (entry.kind == InputKind::kFlag) {
      value = owner.GetText(entry.input) == "True";
    } else if (entry.kind == InputKind::kText) {
      value = Value({stored, false});
    } else {
      value = NumberInput(stored);
    }
  }
  return inputs;
}

Json Summaries(const corvessa::Owner& owner) {
  Json summaries = Json::object();
  for (const auto* summary : {owner.oSummaryRegular().get(), owner.oSummaryRoth().get()}) {
    if (summary == nullptr) continue;
    summaries[AlternativeName(summary->IRAType())] = {{"Cashflow", Value(summary->PlainCashflow())},
                                                      {"NPV", Value(summary->PlainNPV())}};
  }
  return summaries;
}

Json Years(const corvessa::Owner& owner) {
  // The CSV file's names of a year's values: its columns after Record, Owner and Alternative.
  const std::vector<std::string>& columns = YearlyCsvColumns();
  Json years = Json::object();
  for (const auto& [type, records] :
       {std::pair{corvessa::TRADITIONAL, owner.colAnnualResultsRegular().get()},
        std::pair{corvessa::ROTH, owner.colAnnualResultsRoth().get()}}) {
    Json list = Json::array();
    int32_t index = 0;
    for (size_t at = 0; records && at < static_cast<size_t>(records->Count()); ++at) {
      const corvessa::IraAnnualResult& record = *records->Item(++index);
      Json year = Json::object();
      const std::vector<StoredAmount::Plain> values = YearRecordValues(owner, record, index);
      for (size_t i = 0; i < values.size(); ++i) year[columns[3 + i]] = Value(values[i]);
      list.push_back(std::move(year));
    }
    years[AlternativeName(type)] = std::move(list);
  }
  return years;
}

// The parts of the document in order: each adds its members.
using Part = std::function<void(const corvessa::Owner&, const ResultsJsonExtras&, Json&)>;
const Part kParts[] = {
    [](const corvessa::Owner&, const ResultsJsonExtras& extras, Json& doc) {
      doc["Scenario"] = extras.scenario_file;
    },
    [](const corvessa::Owner& owner, const ResultsJsonExtras&, Json& doc) {
      doc["Inputs"] = Inputs(owner);
    },
    [](const corvessa::Owner& owner, const ResultsJsonExtras&, Json& doc) {
      doc["Summary"] = Summaries(owner);
    },
    [](const corvessa::Owner& owner, const ResultsJsonExtras&, Json& doc) {
      doc["Years"] = Years(owner);
    },
    [](const corvessa::Owner&, const ResultsJsonExtras& extras, Json& doc) {
      const corvessa::BreakEven& found = extras.break_even;
      const bool rate = found.outcome == corvessa::BreakEven::Outcome::kFound;
      doc["BreakEvenRate"] =
          rate ? Value({corvessa::RateHundredthsText(found.rate_hundredths), true}) : nullptr;
      doc["BreakEvenAbove"] = nullptr;
      if (rate && found.above != corvessa::BreakEven::Leader::kEqual) {
        doc["BreakEvenAbove"] = AlternativeName(found.above == corvessa::BreakEven::Leader::kRoth
                                                    ? corvessa::ROTH
                                                    : corvessa::TRADITIONAL);
      }
      doc["BreakEven"] = corvessa::BreakEvenSentence(found);
    },
    [](const corvessa::Owner&, const ResultsJsonExtras& extras, Json& doc) {
      doc["Notes"] = extras.notes;
    },
};

}  // namespace

std::string ResultsJson(const corvessa::Owner& owner, const ResultsJsonExtras& extras) {
  Json doc = Json::object();
  for (const Part& part : kParts) part(owner, extras, doc);
  // A text that is not UTF-8 (a name typed in another encoding) is written with the
  // replacement character rather than refused.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tallowin
