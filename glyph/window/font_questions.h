#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace glyphwright {

// What the font window asks the user. Tests put answers of their own in
// its place, so that no dialog ever waits for a click.
class FontQuestions {
 public:
  enum class UnsavedChanges { Save, Discard, Cancel };

  virtual ~FontQuestions() = default;
  virtual UnsavedChanges askAboutUnsavedChanges(const QString& fontName) = 0;
  // The pixel size to render a scalable font at; nothing: do not open it.
  virtual std::optional<int> askPixelSize(const QString& fileName, int suggested) = 0;
  // A file to open, or to save to; empty: none.
  virtual QString askFileToOpen() = 0;
  virtual QString askFileToSave(const QString& suggested, const QString& filter) = 0;
};

// The questions as the desktop's dialogs ask them.
class DialogFontQuestions : public FontQuestions {
 public:
  explicit DialogFontQuestions(QWidget& window) : window_(window) {}
  UnsavedChanges askAboutUnsavedChanges(const QString& fontName) override;
  std::optional<int> askPixelSize(const QString& fileName, int suggested) override;
  QString askFileToOpen() override;
  QString askFileToSave(const QString& suggested, const QString& filter) override;

 private:
  QWidget& window_;
};

}  // namespace glyphwright
