#pragma once
// The per-user settings store of the windowed program: QSettings with the organization and
// application name "Vantrell" (~/.config/Vantrell/Vantrell.conf). The settings class
// (app/settings.h) decides what is kept there.
#include "app/settings.h"

namespace tallowin {

class QtUserStore : public UserStore {
 public:
  std::optional<float> Number(const std::string& key) const override;
  void SetText(const std::string& key, const std::string& value) override;
};

}  // namespace tallowin
