// The export's video file: opened when the context is made, one frame per
// drawn frame, closed and delivered (or discarded) when the context goes.
// This class is the empty case, used until the video export fills it: it
// writes nothing, and opening only sets the exercise length L.
#pragma once

#include <QImage>

namespace vuruva {

struct VuruvaState;

class VuruvaExporter {
public:
    virtual ~VuruvaExporter();

    // Frame buffers, then OpenExportAvi. False: the export cannot run and
    // ends with exit code 1.
    virtual bool AllocExportBuffers(VuruvaState& state);
    // Opens the video in the temporary folder; sets the exercise length L
    // (ExerciseLength of the phase arrays) first.
    virtual bool OpenExportAvi(VuruvaState& state);
    // False: the frame could not be written; the export ends with exit code 1.
    virtual bool WriteExportFrame(VuruvaState& state, const QImage& frame);
    // Appends the sound track (CopyExportAudio), then closes the video.
    virtual void CloseExportAvi(VuruvaState& state);
    virtual void CopyExportAudio(VuruvaState& state);
    // Delivers the video to the target when the exercise finished, else
    // deletes it. Returns the exit code of the run.
    virtual int FinishExport(VuruvaState& state);
};

} // namespace vuruva
