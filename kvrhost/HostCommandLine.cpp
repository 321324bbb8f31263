/*
 * Turns the process arguments into either a recovery request or the settings of a host run.
 * Arguments are first split into tokens, so it makes no difference whether they arrive separately
 * or joined by blanks. The first token decides the form; in the host form the prefix of the device
 * id then selects the device class.
 */
#include "kvrhost/HostCommandLine.h"

#include <QRegularExpression>
#include <cstdlib>

QStringList SplitCommandTokens(const QStringList& arguments) {
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    QStringList tokens;
    for (const QString& argument : arguments)
        tokens += argument.split(blanks, Qt::SkipEmptyParts);
    return tokens;
}

HWND ParseWindowHandle(const QString& token) {
    const QByteArray text = token.toLatin1();
    // strtol's own rules, including a value cut to the long range.
    const long value = std::strtol(text.constData(), nullptr, 10);
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(value));
}

namespace {

// An id cannot contain blanks after the token split, so a HID id carries underscores in their
// place: "hid_AB_12" becomes "AB 12". An id with neither prefix is an FTDI serial and is passed on
// unchanged. The prefixes are case-sensitive.
void selectDeviceClass(HostCommandLine& line) {
    static const QString bluetooth = QStringLiteral("bluetooth_");
    static const QString hid = QStringLiteral("hid_");
    if (line.deviceId.startsWith(bluetooth)) {
        line.deviceClass = DeviceClass::Bluetooth;
        line.idForDevice = line.deviceId.mid(bluetooth.size());
    } else if (line.deviceId.startsWith(hid)) {
        line.deviceClass = DeviceClass::Hid;
        line.idForDevice = line.deviceId.mid(hid.size()).replace(u'_', u' ');
    } else {
        line.deviceClass = DeviceClass::Ftdi;
        line.idForDevice = line.deviceId;
    }
}

} // namespace

HostCommandLine ParseHostCommandLine(const QStringList& arguments) {
    const QStringList tokens = SplitCommandTokens(arguments);
    HostCommandLine line;
    if (!tokens.isEmpty() && tokens.front() == QStringLiteral("ftdi_recovery")) {
        line.recovery = true;
        line.recoveryTokens = tokens.mid(1);
        return line;
    }
    // Missing tokens leave the defaults in place; RunHost refuses a null window or an empty device
    // id.
    if (tokens.size() > 0)
        line.managerWindow = ParseWindowHandle(tokens[0]);
    if (tokens.size() > 1)
        line.deviceId = tokens[1];
    if (tokens.size() > 2)
        line.address = tokens[2];
    if (tokens.size() > 3)
        line.port = tokens[3];
    selectDeviceClass(line);
    return line;
}
