#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QFileDialog;
class QLineEdit;
class QWidget;

namespace strixel {

// One entry of a dialog's file filter: what it is called and its patterns.
struct FilterEntry {
  QString description;
  QStringList patterns;  // such as "*.bmp"
};

// "C header|*.h|C file|*.c" into its entries; patterns split at ";".
QList<FilterEntry> ParseFilter(const QString& filter);

// The dialog's own text for an entry, patterns matching in any letter case;
// the dialog shows only `shown`.
QString NameFilterFor(const FilterEntry& entry, const QString& shown);

// The one place that reaches inside Qt's own file dialog, by the object
// names of its widgets. A filter entry whose details are hidden can be
// chosen and read back only through the dialog's list of entries:
// QFileDialog::selectNameFilter() looks such an entry up by its first
// pattern, which never matches the text the list shows. The window tests
// check that both names still hold.
QComboBox* FilterList(const QFileDialog& dialog);
QLineEdit* FileNameField(const QFileDialog& dialog);

// A file dialog that remembers the full name and the filter entry last
// accepted in it and opens with them; a cancel changes neither.
class FileDialog : public QObject {
  Q_OBJECT

 public:
  enum class Kind { OpenPicture, Save };
  // Shows the prepared dialog modally; true when the user accepted a file.
  using Runner = std::function<bool(QFileDialog& dialog)>;

  FileDialog(Kind kind, QObject* parent);

  void setFilter(const QString& filter) { filter_ = filter; }
  void setDefaultSuffix(const QString& suffix) { defaultSuffix_ = suffix; }
  void setRunner(Runner runner) { runner_ = std::move(runner); }

  QString fileName() const { return fileName_; }

  bool exec(QWidget* parent);

 private:
  // What each entry shows: the open dialog adds its patterns in parentheses.
  QString shownText(const FilterEntry& entry) const;
  void prepare(QFileDialog& dialog) const;

  Kind kind_;
  QString filter_;
  QString defaultSuffix_;
  QString fileName_;
  int filterIndex_ = 1;  // from 1
  Runner runner_;
};

}  // namespace strixel
