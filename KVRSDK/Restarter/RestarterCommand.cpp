/*
 * Walks the arguments once, looking one ahead for values, with a mode that remembers whether loose
 * words continue /exec, continue /param or are dropped.
 */
#include "KVRSDK/Restarter/RestarterCommand.h"

#include "platform/format/NumberText.h"

namespace restarter {

RestarterCommand ParseRestarterCommandLine(const QStringList& arguments) {
    enum class Mode { None, Exec, Param };
    RestarterCommand command;
    Mode mode = Mode::None;
    const auto is = [](const QString& argument, const char* key) {
        return argument.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
    };
    // Stopping one short keeps `next` valid. With "/exec a b c" the value is "a b", because c is
    // only ever looked at as a following word.
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QString& next = arguments[i + 1];
        if (is(argument, "/exec")) {
            command.exec = next;
            mode = Mode::Exec;
            ++i;
        } else if (is(argument, "/param")) {
            command.param = next;
            mode = Mode::Param;
            ++i;
        } else if (is(argument, "/guid")) {
            // The value is not skipped here or for /timeout and /proc. It comes round as the next
            // argument, where mode None drops it unless it is itself a key.
            mode = Mode::None;
        } else if (is(argument, "/timeout")) {
            command.timeoutMs = platform::format::LeadingInteger(next);
            mode = Mode::None;
        } else if (is(argument, "/proc")) {
            command.proc = next;
            mode = Mode::None;
        } else if (mode == Mode::Exec) {
            command.exec += ' ' + argument;
        } else if (mode == Mode::Param) {
            command.param += ' ' + argument;
        }
    }
    return command;
}

} // namespace restarter
