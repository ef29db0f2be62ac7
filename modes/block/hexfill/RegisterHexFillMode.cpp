#include "modes/block/hexfill/RegisterHexFillMode.h"

void RegisterHexFillMode() {}
