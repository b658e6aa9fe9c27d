#include "SweepDemoDoc.h"

void CSweepDemoDoc::OnCommandShowRawIQ() {}
void CSweepDemoDoc::OnCommandIQFMDemod() {}
void CSweepDemoDoc::OnCommandIQAMDemod() {}
