#include "SweepDemoDoc.h"

void CSweepDemoDoc::OnCommandSlowSweep() {}
void CSweepDemoDoc::OnCommandFastSweep() {}
