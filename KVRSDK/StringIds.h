// Every string id of the program as a named constant, so code names the
// texts it fetches instead of their numbers. The numbered families (questions,
// table rows, report lines) are a base id plus an index.
#pragma once

#include "platform/win/WinDefs.h"

#define KVR_STRING_ID(id, name) inline constexpr UINT name = id;
#define KVR_STRING_ID_REPEATED(id, name)
#include "KVRSDK/StringIdList.inc"
#undef KVR_STRING_ID_REPEATED
#undef KVR_STRING_ID

inline constexpr UINT IDS_QUESTION_BASE = 9000;
inline constexpr UINT IDS_DOSHAS_QUESTION = 12000;
inline constexpr UINT IDS_TAB_PARAM_BASE = 9200;
inline constexpr UINT IDS_TAB_DESCR_BASE = 9300;
inline constexpr UINT IDS_PRINT_MANUFACTURING_BASE = 9500;
inline constexpr UINT IDS_PRINT_MANUFACTURING_ALT = 9700;
inline constexpr UINT IDS_VERTEBRAE_ORGANS = 8000;
inline constexpr UINT IDS_LMVERTE_COLUMN1 = 2138;
inline constexpr UINT IDS_LMVERTE_COLUMN2 = 2166;
inline constexpr UINT IDS_LMVERTE_COLUMN3 = 2194;
