#include "SweepDemoDoc.h"

void CSweepDemoDoc::OnCommandTGSweep() {}
