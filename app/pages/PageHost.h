// What a page asks of the left pane, which the shell implements and hands
// down: the chosen patient's examination list, the examination menu of a
// column and the report print.
#pragma once

#include "app/ExaminationPositions.h"

class IPageHost {
public:
    virtual ~IPageHost() = default;
    virtual CExaminationList& Examinations() = 0;
    // Shows the examination menu for a column's position: 0 nothing, 1
    // another examination chosen, 2 the shown one deleted and the position
    // moved to a neighbour, 3 printed, 4 sent to the cloud.
    virtual int TrackExaminationMenu(CExaminationPosition* position) = 0;
    // Prints the report of the current examinations.
    virtual void OnPrintReport() = 0;
};
