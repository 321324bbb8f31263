/*
 * Checks how ParseHostCommandLine turns the process arguments into a HostCommandLine: first the
 * usual form of window handle, device id, address and port as a table of cases, then the recovery
 * form with its list of tokens.
 */
#include "kvrhost/HostCommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(HostCommandLine, TokensAndDeviceClasses) {
    // The start of the id picks the class and is cut off for Hid and Bluetooth; Hid also turns
    // underscores into blanks, so "hid_A1_B2" gives "A1 B2" while "bluetooth_00_11" keeps "00_11".
    // "XYhid_12" has the prefix in the wrong place and stays a whole Ftdi id.
    const struct {
        QStringList arguments;
        std::uintptr_t handle;
        DeviceClass kind;
        QString id, address, port;
    } cases[] = {
        {{"4097", "hid_A1_B2"}, 4097, DeviceClass::Hid, "A1 B2", "", ""},
        {{"4097", "bluetooth_00_11"}, 4097, DeviceClass::Bluetooth, "00_11", "", ""},
        {{"4097", "XYhid_12"}, 4097, DeviceClass::Ftdi, "XYhid_12", "", ""},
        {{"4097", "FT123", "localhost"}, 4097, DeviceClass::Ftdi, "FT123", "localhost", ""},
        {{"4097", "FT123", "127.0.0.1", "5000"}, 4097, DeviceClass::Ftdi, "FT123", "127.0.0.1", "5000"},
        // One argument holding the whole line, runs of blanks as one separator.
        {{"  4097   FT123  127.0.0.1 "}, 4097, DeviceClass::Ftdi, "FT123", "127.0.0.1", ""},
        {{"+12abc", "FT1"}, 12, DeviceClass::Ftdi, "FT1", "", ""},
        {{"abc", "FT1"}, 0, DeviceClass::Ftdi, "FT1", "", ""},
        {{"0", "FT1"}, 0, DeviceClass::Ftdi, "FT1", "", ""},
        {{}, 0, DeviceClass::Ftdi, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join('|').toStdString());
        const HostCommandLine line = ParseHostCommandLine(c.arguments);
        EXPECT_FALSE(line.recovery);
        // Leading digits are enough: "+12abc" gives 12, and "abc" gives 0 without spoiling the id
        // after it.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(line.managerWindow), c.handle);
        EXPECT_EQ(line.deviceClass, c.kind);
        EXPECT_EQ(line.idForDevice, c.id);
        EXPECT_EQ(line.address, c.address);
        EXPECT_EQ(line.port, c.port);
    }
}

TEST(HostCommandLine, RecoveryForm) {
    HostCommandLine line = ParseHostCommandLine({"ftdi_recovery"});
    EXPECT_TRUE(line.recovery);
    EXPECT_TRUE(line.recoveryTokens.isEmpty());
    line = ParseHostCommandLine({"ftdi_recovery FT1 0Name 3Other"});
    EXPECT_EQ(line.recoveryTokens, (QStringList{"FT1", "0Name", "3Other"}));
    EXPECT_FALSE(ParseHostCommandLine({"FTDI_recovery"}).recovery); // case counts
}

} // namespace
