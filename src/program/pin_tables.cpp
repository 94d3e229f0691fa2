/*
 * Maps the seven DB25 data pins to chip pins for each part; ZQF318 and ZQF319 share one table, and
 * every other part value gets ZQF317's.
 */
#include "program/pin_tables.h"

namespace zqf {

const PinTable& zqf317PinTable() {
    static constexpr PinTable table{"FormPinConn1", "Pin# of ZQF317", {16, 20, 6, 15, 13, 10, 7}};
    return table;
}

const PinTable& zqf318319PinTable() {
    static constexpr PinTable table{"Form2PinConn", "Pin# ZQF318/19", {15, 19, 6, 14, 13, 10, 7}};
    return table;
}

const PinTable& pinTableFor(const Globalvariables& g) {
    const bool zqf318Family = g.part == Part::ZQF318 || g.part == Part::ZQF319;
    return zqf318Family ? zqf318319PinTable() : zqf317PinTable();
}

}  // namespace zqf
