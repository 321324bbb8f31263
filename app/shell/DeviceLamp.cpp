/*
 * Picks the recorder lamp's picture and text; an empty name settles both, whatever the connection
 * flag says.
 */
#include "app/shell/DeviceLamp.h"

#include "platform/format/Format.h"

namespace {
constexpr UINT kGreyLamp = 273;
constexpr UINT kGreenLamp = 274;
constexpr UINT kRedLamp = 275;
} // namespace

DeviceLamp ChooseDeviceLamp(const QString& name, const QString& stateSuffix, bool connected,
                            const QString& connectedText, const QString& notConnectedText) {
    if (name.isEmpty())
        return {kGreyLamp, notConnectedText};
    // No blank precedes the suffix, so it must bring its own.
    return {connected ? kGreenLamp : kRedLamp,
            platform::format::Sprintf(QStringLiteral("%s %s%s"), connectedText, name, stateSuffix)};
}
