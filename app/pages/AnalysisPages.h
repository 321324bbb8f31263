// The fourteen analysis pages of the sheet, in tab order after the recording
// page. So far each is a stand-in that shows its title.
#pragma once

#include "app/pages/StandInPage.h"

// Gives each analysis tab a class of its own, which differs from the others only in the language
// table id it passes to its base. The base keeps the id and looks the text up on demand: for 258,
// Title() returns string 258, and OnInitDialog copies it into m_strTitle. Buttons, columns and
// layout all come from CTamberPage by way of CStandInPage, so a change there reaches every page
// here.
class CPageVudore2 : public CStandInPage {
public:
    CPageVudore2() : CStandInPage(258) {}
};
class CPageQuorvaneSpectr : public CStandInPage {
public:
    CPageQuorvaneSpectr() : CStandInPage(865) {}
};
class CPageQuorvaneAutocorr : public CStandInPage {
public:
    CPageQuorvaneAutocorr() : CStandInPage(2310) {}
};
class CPageNeuro : public CStandInPage {
public:
    CPageNeuro() : CStandInPage(246) {}
};
class CPagePsych : public CStandInPage {
public:
    CPagePsych() : CStandInPage(223) {}
};
class CPageFractal : public CStandInPage {
public:
    CPageFractal() : CStandInPage(196) {}
};
class CPageHealth : public CStandInPage {
public:
    CPageHealth() : CStandInPage(255) {}
};
class CPageVelTamber : public CStandInPage {
public:
    CPageVelTamber() : CStandInPage(498) {}
};
class CPageAura : public CStandInPage {
public:
    CPageAura() : CStandInPage(377) {}
};
class CPageChakras : public CStandInPage {
public:
    CPageChakras() : CStandInPage(383) {}
};
class CPageMeridian : public CStandInPage {
public:
    CPageMeridian() : CStandInPage(565) {}
};
class CPage6ElementsChina : public CStandInPage {
public:
    CPage6ElementsChina() : CStandInPage(1228) {}
};
class CPageDoshas : public CStandInPage {
public:
    CPageDoshas() : CStandInPage(627) {}
};
class CPageKordanTable : public CStandInPage {
public:
    CPageKordanTable() : CStandInPage(1654) {}
};
