// libcurl for the whole program: started once at start-up, cleaned up at
// shutdown.
#pragma once

void CloudGlobalInit();
void CloudGlobalCleanup();
