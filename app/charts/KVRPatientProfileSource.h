// What the circle questionnaire asks of its parent page: the path of the
// selected patient's patient.profile, where the page stores each answer.
#pragma once

#include <QString>

class KVRPatientProfileSource {
public:
    virtual ~KVRPatientProfileSource() = default;
    // Empty when no patient is selected.
    virtual QString PatientProfilePath() const = 0;
};
