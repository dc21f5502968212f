#include "core/ScreenTransform.h"

CScreenTransform& GetScreenTransform() {
    static CScreenTransform view;
    return view;
}
