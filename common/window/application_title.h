#pragma once

#include <QString>

namespace windowparts {

// The title every message box carries: the program file's name without its
// folder, cut at its first dot, every letter after the first in lower case.
QString ApplicationTitle(const QString& programPath);
QString ApplicationTitle();  // of the running program

}  // namespace windowparts
