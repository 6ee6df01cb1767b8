/*
 * Asks the font window's questions through the desktop's standard dialogs, each parented to the
 * window and titled after it. Each method turns the dialog's answer into what FontQuestions
 * returns: a three-way choice, an optional pixel size, or a path that is empty when the user
 * cancels.
 */
#include "font_questions.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "font_formats.h"
#include "ink_font.h"

namespace glyphwright {

FontQuestions::UnsavedChanges DialogFontQuestions::askAboutUnsavedChanges(const QString& fontName) {
  // Save is the default button, so pressing Enter saves.
  const auto answer = QMessageBox::warning(
      &window_, window_.windowTitle(), QObject::tr("The font %1 has changes that are not saved.").arg(fontName),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Save) return UnsavedChanges::Save;
  // Any other answer, such as closing the box with Escape, counts as Cancel.
  return answer == QMessageBox::Discard ? UnsavedChanges::Discard : UnsavedChanges::Cancel;
}

std::optional<int> DialogFontQuestions::askPixelSize(const QString& fileName, int suggested) {
  bool accepted = false;
  // The dialog keeps the value within 1 to kMostPixelSize, in steps of 1.
  const int size = QInputDialog::getInt(&window_, window_.windowTitle(),
                                        QObject::tr("Pixel size (the em in pixels) to render %1 at:").arg(fileName),
                                        suggested, 1, kMostPixelSize, 1, &accepted);
  // A cancelled dialog gives nothing, so the caller does not open the file.
  return accepted ? std::optional(size) : std::nullopt;
}

QString DialogFontQuestions::askFileToOpen() {
  // The readable font patterns come first, so the dialog starts on them; all files is the
  // fallback.
  return QFileDialog::getOpenFileName(
      &window_, QObject::tr("Open Font"), {},
      QObject::tr("Fonts (%1);;All files (*)").arg(QString::fromStdString(ReadFormatPatterns())));
}

QString DialogFontQuestions::askFileToSave(const QString& suggested, const QString& filter) {
  return QFileDialog::getSaveFileName(&window_, QObject::tr("Save Font"), suggested, filter);
}

}  // namespace glyphwright
