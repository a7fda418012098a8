#ifndef SCHIFFLI_TOOLS_SETTING_TABLE_H
#define SCHIFFLI_TOOLS_SETTING_TABLE_H

#include "schiffli/t15/t15_setting_table.h"

#include <string>

// How `schiffli settings`, the guide and the warnings put the rows of the
// T15 setting table.

// "30 to 120", "0 or 1".
std::string RangeText(const T15SettingRow& row);
// "writing T15", "reading T15", "reading and writing T15".
std::string UseText(const T15SettingRow& row);

#endif
