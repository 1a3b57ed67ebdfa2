// The Record page: one record of the table as field and value pairs.
#include "CalculatorU.h"

void TVornF::CreateRecordPage() {}

void TVornF::Edit1Click() {}

int TVornF::RecordRowCount() { return 0; }
QString TVornF::RecordName(int) { return {}; }
QString TVornF::RecordValue(int) { return {}; }
void TVornF::SetRecordValue(int, const QString&) {}
