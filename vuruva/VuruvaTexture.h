// A picture made ready for the scene: what it holds belongs to the
// renderer that made it (VuruvaRenderer.h).
#pragma once

namespace vuruva {

class VuruvaTexture {
public:
    virtual ~VuruvaTexture() = default;
};

} // namespace vuruva
