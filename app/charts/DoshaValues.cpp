/*
 * Derives percentages for the dosha and element charts from questionnaire sums and level indices.
 * Dosha shares are plain parts of the total; element shares start from means of the levels, take
 * in a dosha share where one exists, and are then scaled to 100. The stricter entry point only
 * adds a check and hands over to the report version, so both give the same numbers for sums it
 * accepts.
 */
#include "app/charts/DoshaValues.h"

#include "KVRSDK/StringIds.h"

namespace {

// The level means of the five elements: space, air, earth, fire, water.
ElementShares levelMeans(const float c[kLevelIndexCount]) {
    // Level 5 counts towards both fire and water.
    return {(c[8] + c[9]) / 2.0f, (c[6] + c[7]) / 2.0f, (c[10] + c[11]) / 2.0f,
            (c[0] + c[1] + c[4] + c[5]) / 4.0f, (c[2] + c[3] + c[5]) / 3.0f};
}

} // namespace

ElementShares NormaliseElements(const ElementShares& raw) {
    float sum = 0.0f;
    for (float v : raw)
        sum += v;
    ElementShares shares{};
    // Avoids dividing by zero. Otherwise, raw values 10, 20, 30, 20 and 0 add up to 80, the scale
    // is 0.8 and the shares become 12.5, 25, 37.5, 25 and 0.
    if (sum == 0.0f)
        return shares;
    const float scale = sum / 100.0f;
    for (int i = 0; i < kElementCount; ++i)
        shares[static_cast<std::size_t>(i)] = raw[static_cast<std::size_t>(i)] / scale;
    return shares;
}

UINT AdviceTextOf(float vata, float pitta, float kapha) {
    if (vata > pitta)
        return vata > kapha ? IDS_TEXT_VATA_DIET : IDS_TEXT_KAPHA_DIET;
    return pitta > kapha ? IDS_TEXT_PITTA_DIET : IDS_TEXT_KAPHA_DIET;
}

std::optional<DoshaDerivation> DeriveDoshaValues(const int sums[3], const float levels[kLevelIndexCount]) {
    if (sums[0] <= 0 || sums[1] <= 0 || sums[2] <= 0)
        return std::nullopt;
    return DeriveReportDoshaValues(sums, levels);
}

std::optional<DoshaDerivation> DeriveReportDoshaValues(const int sums[3],
                                                       const float levels[kLevelIndexCount]) {
    if (sums[0] + sums[1] + sums[2] <= 0)
        return std::nullopt;
    // One percent of the total, positive after the check above: sums 10, 20 and 10 give 0.4 and
    // shares of 25, 50 and 25.
    const float a = static_cast<float>(sums[0] + sums[1] + sums[2]) / 100.0f;
    const float v = static_cast<float>(sums[0]) / a;
    const float p = static_cast<float>(sums[1]) / a;
    const float k = static_cast<float>(sums[2]) / a;
    const ElementShares means = levelMeans(levels);
    // Each element's level mean averaged with the share of its dosha.
    const float doshaOf[kElementCount] = {v, v, k, p, p};
    ElementShares raw{};
    for (int i = 0; i < kElementCount; ++i)
        raw[static_cast<std::size_t>(i)] = (means[static_cast<std::size_t>(i)] + doshaOf[i]) / 2.0f;
    const ElementShares elements = NormaliseElements(raw);
    DoshaDerivation d{};
    for (int i = 0; i < kElementCount; ++i)
        d.shares[static_cast<std::size_t>(i)] = elements[static_cast<std::size_t>(i)];
    d.shares[kVata] = v;
    d.shares[kPitta] = p;
    d.shares[kKapha] = k;
    d.adviceTextId = AdviceTextOf(v, p, k);
    return d;
}

ElementShares DeriveElementShares(const float levels[kLevelIndexCount]) {
    ElementShares raw = levelMeans(levels);
    // Halving all five values alike cancels out in the normalising step, so the proportions are
    // those of the level means.
    for (float& v : raw)
        v /= 2.0f;
    return NormaliseElements(raw);
}
