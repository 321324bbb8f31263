// CPageRecord: the recording page, page 0 of the sheet. So far a stand-in
// with the members the shell reads: the record toggle (checked while a live
// recording runs), the breathing-trainer toggle, both hidden, the two
// recording flags, the curve chart (none yet) and the left pane pointer.
#pragma once

#include "app/pages/StandInPage.h"

#include "KVRSDK/Controls/KVRToggle.h"

class CKVRChart;

class CPageRecord : public CStandInPage {
public:
    static constexpr UINT kRecordToggleId = 433;
    static constexpr UINT kTrainerToggleId = 145;

    CPageRecord();

    // TRUE while the record toggle is checked.
    BOOL IsRecording();

    CKVRToggle m_btnRecord;
    CKVRToggle m_btnTrainer;
    int m_bRecording = 0;
    int m_bRecordingStarted = 0;
    CKVRChart* m_pCurveChart = nullptr;
    CWnd* m_pLeftPane = nullptr;

protected:
    BOOL OnInitDialog() override;
};
