#include "reports/saved_file.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "corvessa/error.h"
#include "corvessa/money.h"

namespace tallowin {

std::string CountText(uint64_t n) {
  // The money module's grouping, as the amounts have it.
  try {
    if (n <= static_cast<uint64_t>(INT64_MAX)) {
      return corvessa::NumberForm(corvessa::Currency::FromUnits(static_cast<int64_t>(n)));
    }
  } catch (const corvessa::Error&) {
  }
  return std::to_string(n);  // beyond what an amount can hold: no count is near it
}

std::string FileSizeText(uint64_t bytes) {
  if (bytes < 1024) return CountText(bytes) + (bytes == 1 ? " byte" : " bytes");
  const char* const units[] = {"KB", "MB", "GB"};
  double size = static_cast<double>(bytes) / 1024;
  size_t unit = 0;
  while (size >= 1024 && unit + 1 < std::size(units)) {
    size /= 1024;
    ++unit;
  }
  char text[32];
  // One decimal below 100, none above: "9.4 KB", "512 KB".
  std::snprintf(text, sizeof text, size < 100 ? "%.1f %s" : "%.0f %s", size, units[unit]);
  return text;
}

std::string SavedFileMessage(const std::string& done, const std::string& file_name,
                             const std::string& contents) {
  std::string details = contents;
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(file_name, error);
  if (!error) details += (details.empty() ? "" : ", ") + FileSizeText(bytes);
  return done + " " + file_name + (details.empty() ? "." : ": " + details + ".");
}

}  // namespace tallowin
