#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "workbench_settings.h"

// The workbench's controls, one made from each row of the settings' table
// by the row's kind of control.
namespace strixel {

// Each row's control, read and written as the row's value.
struct SettingControl {
  const SettingRow* row;
  QWidget* widget;
  QWidget* label;
  std::function<std::string()> read;
  std::function<void(const std::string&)> write;
};

struct SettingControls {
  std::vector<SettingControl> rows;
};

// The row's control, its label left to the caller.
SettingControl ControlFor(const SettingRow& row, QWidget* parent);

}  // namespace strixel
