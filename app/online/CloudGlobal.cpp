/*
 * Wraps libcurl's process-wide setup and the teardown that balances it.
 */
#include "app/online/CloudGlobal.h"

#include <curl/curl.h>

void CloudGlobalInit() {
    curl_global_init(CURL_GLOBAL_ALL);
}

void CloudGlobalCleanup() {
    curl_global_cleanup();
}
