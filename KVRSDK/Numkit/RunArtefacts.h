// An artefact filter over the rising and falling runs of the normal RR
// intervals: runs whose size stands apart from the distribution of run sizes
// are marked in the beat list with flag 3 and given the mean interval of the
// longest stretch of normal beats.
#pragma once

#include "KVRSDK/Numkit/RRRuns.h"
#include "KVRSDK/Numkit/RecordStructs.h"

#include <list>
#include <vector>

// The size of a run: the summed rise of its values above its first value
// (rising) or above its last value (falling).
long long RunSize(const std::vector<int>& values, const RRRun& run);

// With at least 57 values, out is replaced by the ascending indices of the
// values of the oversized runs (each without its last value), below
// values.size() - 1; otherwise out keeps its content. When no threshold
// leaves a gap-free distribution of ordinary run classes, out is emptied.
void FindArtifactRunBeats(const std::vector<int>& values, std::vector<int>& out);

// Marks the beats found among the normal beats of the list with flag 3 and
// gives them the integer mean interval of the longest stretch of normal
// beats ended by a marked beat (0 when there is none). Returns the number of
// beats found; 0 for a missing list. The second argument is not used.
int MarkRunArtifacts(std::list<KVR_BEAT>* beats, int unused);
