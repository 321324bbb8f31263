// The application's splash and notice requests and the version text.
#include "app/shell/Tamber.h"

#include "app/online/VersionFile.h"

#include "KVRSDK/NoticePicture.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

#include <QHash>

namespace {
constexpr UINT kDefaultSplashPicture = 917;
constexpr UINT kFadeMs = 500;
} // namespace

UINT CTamberApp::SplashPictureId(const QString& languageCode) {
    // Built once, at the first call. The ids cannot be computed from a position in the list,
    // because SRL (1709) and JP (1704) lie outside the run from 915 to 934. Lower-case "de" is not
    // found and gives 917.
    static const QHash<QString, UINT> pictures{
        {"CZ", 915}, {"DE", 916},   {"EN", 917}, {"ES", 918}, {"FR", 919}, {"GR", 920},
        {"HE", 921}, {"HR", 922},   {"HU", 923}, {"ID", 924}, {"IT", 925}, {"MS", 926},
        {"NL", 927}, {"PL", 928},   {"PT", 929}, {"RO", 930}, {"RU", 931}, {"SE", 932},
        {"SR", 933}, {"SRL", 1709}, {"ZH", 934}, {"JP", 1704}};
    return pictures.value(languageCode, kDefaultSplashPicture);
}

QString CTamberApp::VersionFilePath(const QString& programFolder) {
    return programFolder + QStringLiteral("/Quorvane.version");
}

QString CTamberApp::VersionText(const QString& programFolder) {
    return QStringLiteral("ver. ") + ReadVersionBuild(VersionFilePath(programFolder));
}

void CTamberApp::ShowSplash() {
    // The language code is itself a text of the language table. If no language file was loaded it
    // comes back empty, matches no entry and so selects picture 917.
    const UINT picture = SplashPictureId(g_languageTable.GetString(IDS_UPDATE_PROG_LANG));
    const QString notice = g_languageTable.GetString(IDS_TEXT_COPYRIGHT_1) + QLatin1Char('\n') +
                           g_languageTable.GetString(IDS_TEXT_COPYRIGHT_2);
    m_splash.Show(kFadeMs, kFadeMs, picture, VersionText(g_programFolder), notice);
}

void CTamberApp::ShowSplashBitmap(UINT pictureId) {
    // The two empty strings stand where ShowSplash passes the version text and the notice lines.
    m_splash.Show(kFadeMs, kFadeMs, pictureId, QString(), QString());
}

void CTamberApp::ShowNotice(UINT textId, const Gdiplus::Color& border, const Gdiplus::Color& fill,
                            const Gdiplus::Color& textColor, UINT timeoutMs, float width, float height,
                            int alignment) {
    // Only resolves the id in the current language; drawing and timing are left to ShowNoticeText.
    ShowNoticeText(g_languageTable.GetString(textId), border, fill, textColor, timeoutMs, width, height,
                   alignment);
}

void CTamberApp::ShowNoticeText(const QString& text, const Gdiplus::Color& border, const Gdiplus::Color& fill,
                                const Gdiplus::Color& textColor, UINT timeoutMs, float width, float height,
                                int alignment) {
    const std::unique_ptr<Gdiplus::Bitmap> picture =
        DrawNoticePicture(text, NoticeLook{border, fill, textColor, alignment}, width, height);
    // A timeout still running from an earlier notice would otherwise close the new one too early.
    if (m_frame && m_frame->GetSafeHwnd())
        m_frame->KillTimer(CMainFrame::kNoticeTimer);
    if (picture)
        m_splash.ShowImage(kFadeMs, kFadeMs, picture.get(), 0);
    // The timeout runs on the frame's window and is handled there, so a notice shown before the
    // frame exists starts no timer, whatever timeoutMs says.
    if (timeoutMs > 0 && m_frame && m_frame->GetSafeHwnd())
        m_frame->SetTimer(CMainFrame::kNoticeTimer, timeoutMs);
}
