#pragma once

#include <QString>
#include <string>
#include <string_view>

// The workbench's texts between Qt and the core: file names and values in
// the system's 8-bit encoding, the settings table's own texts in UTF-8.
namespace strixel {

inline QString Local(const std::string& text) { return QString::fromLocal8Bit(text); }
inline std::string Local(const QString& text) { return text.toLocal8Bit().toStdString(); }
inline QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace strixel
