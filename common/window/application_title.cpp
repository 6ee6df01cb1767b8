/*
 * Derives a message-box title from a program path. The file name is taken from the path's UTF-8
 * bytes by the shared path rule, cut at its first dot, and recased so that only its first letter
 * keeps its case.
 */
#include "application_title.h"

#include <QCoreApplication>
#include <QStringList>
#include <string_view>

#include "path_rules.h"

namespace windowparts {
namespace {
// The rule reads a program path of either platform alike.
constexpr std::string_view kTitleSeparators = "/\\";
}  // namespace

QString ApplicationTitle(const QString& programPath) {
  const QByteArray path = programPath.toUtf8();
  const std::string_view fileName =
      paths::FileNamePart(std::string_view(path.constData(), static_cast<std::size_t>(path.size())), kTitleSeparators);
  QString name = QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
  const qsizetype firstDot = name.indexOf('.');
  if (firstDot >= 0) name.truncate(firstDot);
  // For "STRIXEL.EXE" the cut leaves "STRIXEL", and this gives "Strixel"; a lower-case first
  // letter stays lower case.
  return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
  const QStringList arguments = QCoreApplication::arguments();
  return ApplicationTitle(arguments.isEmpty() ? QCoreApplication::applicationFilePath() : arguments.first());
}

}  // namespace windowparts
