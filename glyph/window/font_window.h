#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "font_document.h"
#include "font_file.h"
#include "font_questions.h"
#include "message_presenter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace windowparts {
class BackgroundWork;
}

namespace glyphwright {

class GlyphEditor;
class GlyphOverview;
class TextPreview;

// The font editor: every glyph of a font in an overview, the current one
// enlarged to draw in, and a line of sample text as a display shows it.
// Every change is a step that can be undone.
class FontWindow : public QMainWindow {
  Q_OBJECT

 public:
  FontWindow(windowparts::MessagePresenter& presenter, std::unique_ptr<FontQuestions> questions = nullptr,
             QWidget* parent = nullptr);
  ~FontWindow() override;

  // Each says whether it was done; what went wrong is shown to the user.
  bool openFont(const QString& path);
  void newCellFont(GlyphSize cell);
  bool saveTo(const QString& path);
  // Adds blank glyphs for the codes of a --chars list that the font lacks.
  bool addGlyphs(const QString& list);
  void deleteSelectedGlyphs();
  bool resizeCells(GlyphSize cell);
  // Asks before the unsaved changes are lost; whether to go on.
  bool mayDiscardChanges();

  FontDocument& document() { return document_; }
  GlyphOverview* overview() const { return overview_; }
  GlyphEditor* editor() const { return editor_; }
  TextPreview* preview() const { return preview_; }
  QLineEdit* sampleEdit() const { return sampleEdit_; }
  QComboBox* displayBox() const { return displayBox_; }
  QSpinBox* advanceBox() const { return advanceBox_; }
  windowparts::BackgroundWork& loading() { return *loading_; }
  // The glyph the editor shows, or nothing.
  std::optional<InkGlyph> currentGlyph() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createActions();
  void createMenus();
  QWidget* createGlyphPanel();
  void createPreviewDock();
  void open();
  bool save();
  bool saveAs();
  void exportFont();
  void askForGlyphs();
  void askForCellSize();
  void findGlyph(const QString& text);
  // Changes the current glyph as one step named after it.
  void editGlyph(const QString& stepName, const std::function<void(InkGlyph&)>& edit, bool continues = false);
  void changeMetric(const QString& stepName, int InkGlyph::*field, int value);
  void showCurrentGlyph();
  // The glyph's advance and offsets in the spin boxes and the status bar.
  void showMetrics(const std::optional<InkGlyph>& glyph);
  void showFont();
  void showDisplay();
  void updateTitle();
  bool writeFile(const QString& path, const std::string& bytes);
  // What reading the file takes: a pixel size, for a scalable font, asked
  // of the user. Nothing when the user said no.
  std::optional<FontFileOptions> askFontOptions(const QString& path);

  windowparts::MessagePresenter& presenter_;
  std::unique_ptr<FontQuestions> questions_;
  FontDocument document_;
  windowparts::BackgroundWork* loading_;
  GlyphOverview* overview_;
  GlyphEditor* editor_;
  TextPreview* preview_;
  QLineEdit* searchEdit_;
  QLineEdit* sampleEdit_;
  QComboBox* displayBox_;
  QComboBox* colourBox_;
  QSpinBox* advanceBox_;
  QSpinBox* xOffsetBox_;
  QSpinBox* yOffsetBox_;
  QLabel* glyphLabel_;
  QLabel* fontLabel_;
  struct Actions;
  std::unique_ptr<Actions> actions_;
};

}  // namespace glyphwright
