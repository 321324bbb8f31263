// How a help link is opened: web addresses and PDFs as one argument to the
// desktop, PDFs with a page through the help opener, paths that leave the
// program folder refused.
#include "KVRSDK/HelpLink.h"

#include <gtest/gtest.h>

namespace {

struct Launched {
    QStringList opened;
    QString program;
    QStringList arguments;
    QString folder;
};

HelpLauncher Recording(Launched* out) {
    HelpLauncher launcher;
    launcher.openDocument = [out](const QString& target) {
        out->opened << target;
        return true;
    };
    launcher.startProgram = [out](const QString& program, const QStringList& arguments,
                                  const QString& folder) {
        out->program = program;
        out->arguments = arguments;
        out->folder = folder;
        return true;
    };
    return launcher;
}

TEST(HelpLink, DispatchTable) {
    const QString pf = QStringLiteral("/opt/quorvane");
    struct Case {
        QString link;
        HelpAction action;
        QStringList opened;
        QString program;
        QStringList arguments;
    };
    const QString docshow = pf + QStringLiteral("/docshow");
    const Case cases[] = {
        {QStringLiteral("http://example.invalid/help?a=1 b"),
         HelpAction::WebPage,
         {QStringLiteral("http://example.invalid/help?a=1 b")},
         {},
         {}},
        {QStringLiteral("\\Help\\Quorvane_EN.pdf"),
         HelpAction::Document,
         {pf + QStringLiteral("/Help/Quorvane_EN.pdf")},
         {},
         {}},
        {QStringLiteral("\\Help\\..\\..\\etc\\x.pdf"), HelpAction::Refused, {}, {}, {}},
        {QStringLiteral("\\Help\\My Guide.pdf 12"),
         HelpAction::HelpOpener,
         {},
         docshow,
         {pf + QStringLiteral("/Help/My Guide.pdf 12")}},
        {QStringLiteral("\\..\\secret.pdf 3"), HelpAction::Refused, {}, {}, {}},
        // "https" is no web address here but a path, and one outside the folder.
        {QStringLiteral("https://example.invalid/x 2"), HelpAction::Refused, {}, {}, {}},
        // A ".pdf" that does not end the link goes to the help opener.
        {QStringLiteral("\\Help\\a.pdf.bak"),
         HelpAction::HelpOpener,
         {},
         docshow,
         {pf + QStringLiteral("/Help/a.pdf.bak")}},
        {QString(), HelpAction::Nothing, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        Launched launched;
        EXPECT_EQ(OpenHelpLink(c.link, pf, Recording(&launched)), c.action);
        EXPECT_EQ(launched.opened, c.opened);
        EXPECT_EQ(launched.program, c.program);
        EXPECT_EQ(launched.arguments, c.arguments);
        if (!c.program.isEmpty()) {
            EXPECT_EQ(launched.folder, pf);
        }
    }
}

} // namespace
