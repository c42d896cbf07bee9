// Command line and start-up.
#include "platform/core/Log.h"

int main(int, char**) {
    ADV_LOG(Info) << "start";
    return 0;
}
