/*
 * Finds string resources by id in a fixed table and builds wide or UTF-8 strings from them; an
 * empty result is traced by the constructors, not treated as a failure.
 */
#include "KVRSDK/KVRString.h"

#include "KVRSDK/DebugTrace.h"

namespace {

struct StringResource {
    UINT id;
    const char* text;
};

constexpr StringResource kStringResources[] = {
    {IDS_RESTART_COMMAND_LINE, "/exec %s /proc %u"},
    {IDS_LANGUAGE_LIST_FILE, "Quorvane.main"},
};

void TraceIfEmpty(bool empty, UINT id) {
    if (empty)
        DebugTraceRaw(__FILE__, __LINE__,
                      QLatin1String("\r\n") + QString(75, QLatin1Char('=')) + QLatin1String("\t\t") +
                          QStringLiteral("Empty string with ID %1!").arg(id) + QLatin1String("\r\n"));
}

} // namespace

QString LoadStringResource(UINT id) {
    for (const StringResource& resource : kStringResources) {
        if (resource.id == id)
            return QString::fromUtf8(resource.text);
    }
    // An unknown id gives a null QString, which isEmpty() also reports as empty, so the
    // constructors trace it.
    return QString();
}

CKVRStringW::CKVRStringW(UINT id) : QString(LoadStringResource(id)) {
    TraceIfEmpty(isEmpty(), id);
}

CKVRStringA::CKVRStringA(UINT id) : QByteArray(LoadStringResource(id).toUtf8()) {
    TraceIfEmpty(isEmpty(), id);
}
