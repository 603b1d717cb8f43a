#pragma once
// The Save dialog of a result view, in the scenario's folder, and what it says when a save
// worked or failed.
#include <string>

class QImage;
class QMainWindow;

namespace tallowin {

// The Save dialog for a picture or a table of an analysis, in the scenario's folder,
// proposing the scenario's name followed by `name_ending` ("-sensitivity.csv"); "" when
// cancelled.
std::string AskSaveFileName(const std::string& title, const std::string& scenario_file,
                            const std::string& name_ending, const std::string& filter,
                            const std::string& suffix);
// Tells the person that a save failed: a message box titled `title`.
void TellSaveFailure(const std::string& title, const std::string& text);
// Tells the person that a save worked: `text` (SavedFileMessage) in the status bar of the
// result view's own window, where the person is, and in the main window's.
void TellSaved(QMainWindow* window, const std::string& text);
// "960 × 560 pixels": an image's size for TellSaved.
std::string ImageSizeText(const QImage& image);

}  // namespace tallowin
