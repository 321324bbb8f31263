// The sound track of the live exercise. This class is the empty case, used
// until the sphere scene fills it: it stays silent.
#pragma once

#include <QString>

namespace vuruva {

class VuruvaSound {
public:
    virtual ~VuruvaSound();
    // Plays the file once from its start; a missing file stays silent.
    virtual void Play(const QString& path);
    virtual void Close();
};

} // namespace vuruva
