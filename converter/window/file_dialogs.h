#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;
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

// A file dialog that remembers the full name and the filter entry last
// accepted in it and opens with them; a cancel changes neither.
class FileDialog : public QObject {
  Q_OBJECT

 public:
  enum class Kind { OpenPicture, Save };
  // Shows the prepared dialog modally; true when the user accepted a file.
  using Runner = std::function<bool(QFileDialog& dialog)>;

  FileDialog(Kind kind, QObject* parent);

  void SetFilter(const QString& filter) { filter_ = filter; }
  void SetDefaultExt(const QString& extension) { defaultExt_ = extension; }
  void SetRunner(Runner runner) { runner_ = std::move(runner); }

  QString FileName() const { return fileName_; }
  int FilterIndex() const { return filterIndex_; }  // from 1

  bool Execute(QWidget* parent);

 private:
  // What each entry shows: the open dialog adds its patterns in parentheses.
  QString ShownText(const FilterEntry& entry) const;
  void Prepare(QFileDialog& dialog) const;

  Kind kind_;
  QString filter_;
  QString defaultExt_;
  QString fileName_;
  int filterIndex_ = 1;
  Runner runner_;
};

}  // namespace strixel
