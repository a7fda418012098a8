#include "tools/schiffli/commands/setting_table.h"

std::string RangeText(const T15SettingRow& row) {
    if (row.isSwitch)
        return "0 or 1";
    return std::to_string(row.least) + " to " + std::to_string(row.most);
}

std::string UseText(const T15SettingRow& row) {
    if (row.use.reads && row.use.writes)
        return "reading and writing T15";
    return row.use.reads ? "reading T15" : "writing T15";
}
