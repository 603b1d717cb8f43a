#pragma once
// The Ui layer of the windowed program: Qt message boxes and dialogs.
#include <string>

#include "app/ui.h"

namespace shared_utility {
class ErrorReporter;
}

namespace tallowin {

// Filter of the Open and Save As dialogs.
inline constexpr const char* kDataFileFilter = "Data Files (*.QVL *.qvl);;All Files (*)";

class QtUi : public Ui {
 public:
  Answer MessageBox(const std::string& title, const std::string& text, Icon icon,
                    Buttons buttons) override;
  std::string OpenFileName(const std::string& title, const std::string& folder) override;
  std::string SaveFileName(const std::string& title, const std::string& folder,
                           const std::string& proposed) override;
  std::string SaveFileNameOfType(const std::string& title, const std::string& folder,
                                 const std::string& proposed, const std::string& filter,
                                 const std::string& suffix) override;
  void Beep() override;
  FontChoice FontDialog(const FontChoice& initial) override;
  bool ErrorWarning(const std::string& message) override;
  void RunBusy(const std::string& caption, const std::function<void()>& work) override;
};

// The error reporter asks and tells through the Ui layer in force: its failure report with
// the question whether to save first as a Yes/No box, its notices as an OK box.
void ConnectReporter(shared_utility::ErrorReporter& reporter);

}  // namespace tallowin
