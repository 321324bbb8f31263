// The live trainer's device settings page, shown and hidden with F2. This
// class is the empty case, used until the device settings dialog fills it:
// F2 does nothing.
#pragma once

namespace vuruva {

class VuruvaTrainer;

class VuruvaDeviceSettings {
public:
    virtual ~VuruvaDeviceSettings();
    virtual void Toggle(VuruvaTrainer& trainer);
};

} // namespace vuruva
