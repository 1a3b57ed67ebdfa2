// The Database page: the record table and the table file commands.
#include "CalculatorU.h"

void TVornF::CreateDatabasePage() {}

void TVornF::Open1Click() {}
void TVornF::Save1Click() {}
void TVornF::SaveAs1Click() {}
void TVornF::Close1Click() {}
void TVornF::InsertColumn1Click() {}
void TVornF::DeleteColumn1Click() {}
void TVornF::AppendColumn1Click() {}
void TVornF::AppendRow1Click() {}
void TVornF::FieldName1Click() {}
