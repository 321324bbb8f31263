// One entry of the left pane's examination list: a record of the selected
// patient with its time stamp. The list is ordered newest first.
#pragma once

#include "platform/datetime/OleDateTime.h"

#include <QString>
#include <list>
#include <memory>

struct CExaminationItem {
    COleDateTime date{0.0}; // from the record's file name, local time
    QString path;           // the record file
    QString text;           // optional extra text; null when none
};

using CExaminationList = std::list<std::unique_ptr<CExaminationItem>>;
