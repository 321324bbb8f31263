// The export's progress dialog (dialog 103): completed share, elapsed and
// remaining time and a Cancel button. This class is the empty case, used
// until the video export fills it: it shows nothing.
#pragma once

#include <functional>

namespace vuruva {

struct VuruvaState;

class VuruvaExportDialog {
public:
    virtual ~VuruvaExportDialog();
    // Creates and shows the modeless dialog; `cancel` ends the run.
    virtual void Create(VuruvaState& state, std::function<void()> cancel);
    virtual void Destroy();
};

} // namespace vuruva
