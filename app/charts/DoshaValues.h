// The shares the dosha charts and their report painters show: the three
// dosha shares from the questionnaire sums, the five element shares from the
// level indices of an examination (averaged with a dosha share, or alone for
// the element chart), and the advice text of the dominant dosha.
#pragma once

#include "platform/win/WinTypes.h"

#include <array>
#include <optional>

// The eight members of the diagram, in the order of their shares.
enum DoshaMember : int { kSpace = 0, kAir, kEarth, kFire, kWater, kVata, kPitta, kKapha, kDoshaMemberCount };

inline constexpr int kElementCount = 5;
inline constexpr int kLevelIndexCount = 12;

using DoshaShares = std::array<float, kDoshaMemberCount>;
using ElementShares = std::array<float, kElementCount>;

struct DoshaDerivation {
    DoshaShares shares; // percent; elements and doshas each add up to 100
    UINT adviceTextId;  // the diet advice of the dominant dosha
};

// The shares from the questionnaire sums (vata, pitta, kapha) and the twelve
// level indices; none when a sum is 0 or negative.
std::optional<DoshaDerivation> DeriveDoshaValues(const int sums[3], const float levels[kLevelIndexCount]);
// The same for a report, which takes single sums of 0 or below; none only
// when the three add up to 0 or less.
std::optional<DoshaDerivation> DeriveReportDoshaValues(const int sums[3],
                                                       const float levels[kLevelIndexCount]);

// The element chart's shares: the level means halved, without a dosha term.
ElementShares DeriveElementShares(const float levels[kLevelIndexCount]);

// Raw element values scaled to add up to 100; all 0 when they add up to 0.
ElementShares NormaliseElements(const ElementShares& raw);

// The advice text of the dominant dosha; ties go to pitta before vata and to
// kapha before either.
UINT AdviceTextOf(float vata, float pitta, float kapha);
