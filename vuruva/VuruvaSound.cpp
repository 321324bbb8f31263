/*
 * Empty bodies let callers play and close without checking for sound.
 */
#include "vuruva/VuruvaSound.h"

namespace vuruva {

VuruvaSound::~VuruvaSound() = default;

void VuruvaSound::Play(const QString&) {}

void VuruvaSound::Close() {}

} // namespace vuruva
