// CKVRMenu: the owner-drawn popup menu of the examination popups. In its
// default look every item shows a grey-to-white body with a red, yellow or
// green score badge and one or two lines of text; the default item is white
// and framed; the highlighted item gets a translucent blue overlay. Three
// further looks (numbered, text, flat badge) are kept for callers that pick
// them. Item data are owned by the caller and must be set on every
// owner-drawn item of the badge looks.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Graphics.h"
#include "platform/win/Menu.h"

#include <QString>
#include <memory>

// The item data of the badge looks (the left pane's examination entries
// derive from it): a text that may hold one line feed and a 0..100 score
// (below 0: no badge).
struct KVRMenuItemData {
    QString text;
    float score = -1.0f;
};

// The item data of the numbered look.
struct KVRMenuNumberedEntry {
    unsigned number = 0;
    QString first, second, third; // shown together, "%s %s %s"
    QString label;                // shown alone
};

class CKVRMenu : public CMenu {
public:
    static constexpr int LookBadge = 0;
    static constexpr int LookNumbered = 1;
    static constexpr int LookText = 2;
    static constexpr int LookFlatBadge = 3;

    CKVRMenu();
    explicit CKVRMenu(int look);
    ~CKVRMenu() override;

    void SetItemSize(int width, int height);
    void SetColors(const Gdiplus::Color& fill, const Gdiplus::Color& defaultItem,
                   const Gdiplus::Color& highlight);
    int GetLook() const { return m_look; }

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

    // The badge a score shows: 417 red up to 33, 418 yellow up to 66, 419
    // green above; 0 for none (below 0).
    static UINT BadgeFor(float score);

private:
    void loadBadges();
    Gdiplus::Bitmap* badgeImage(float score) const;
    void drawBadgeAndText(Gdiplus::Graphics* g, const DRAWITEMSTRUCT& item, const KVRMenuItemData& data,
                          int flags, int trimming) const;
    void drawBadgeLook(const DRAWITEMSTRUCT& item) const;
    void drawFlatBadgeLook(const DRAWITEMSTRUCT& item) const;
    void drawTextLook(const DRAWITEMSTRUCT& item) const;
    void drawNumberedLook(const DRAWITEMSTRUCT& item) const;
    void drawBody(Gdiplus::Graphics* g, const DRAWITEMSTRUCT& item) const;
    static void drawHighlight(Gdiplus::Graphics* g, const DRAWITEMSTRUCT& item);

    Gdiplus::Color m_fillColor{255, 255, 255};
    Gdiplus::Color m_defaultColor{144, 183, 238};
    Gdiplus::Color m_highlightColor{216, 232, 255};
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_look = LookBadge;
    std::unique_ptr<Gdiplus::Bitmap> m_red, m_yellow, m_green;
};
