#include "flow/ExtrasPlayRequest.h"

ExtrasPlayRequest& GetExtrasPlayRequest() {
    static ExtrasPlayRequest request;
    return request;
}

bool& LastGameFinishedFlag() {
    static bool finished = false;
    return finished;
}
