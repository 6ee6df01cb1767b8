#pragma once

#include <QDialog>

#include "font_export.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace glyphwright {

// The choices of font-export for the font in the window: the format, the
// font's name and the characters to keep. It shows the size of what would
// be written, or why it cannot be, and is accepted only when it can.
class ExportDialog : public QDialog {
  Q_OBJECT

 public:
  ExportDialog(const InkFont& font, QWidget* parent = nullptr);

  QComboBox* formatBox() const { return formatBox_; }
  QLineEdit* nameEdit() const { return nameEdit_; }
  QLineEdit* charsEdit() const { return charsEdit_; }
  QLabel* outcomeLabel() const { return outcomeLabel_; }
  bool canExport() const { return written_.problem.empty(); }

  const FontFormat& format() const;
  // The bytes to write, when canExport().
  const FontBytes& written() const { return written_; }

 private:
  void writeAgain();

  const InkFont& font_;
  QComboBox* formatBox_;
  QLineEdit* nameEdit_;
  QLineEdit* charsEdit_;
  QLabel* outcomeLabel_;
  QDialogButtonBox* buttons_;
  FontBytes written_;
};

}  // namespace glyphwright
