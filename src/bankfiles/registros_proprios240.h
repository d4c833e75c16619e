#pragma once
// The banks' own CNAB 240 records where their manuals give one record for the remittance
// and the return: the bank's writer fills them, its reader cuts them.
#include "bankfiles/recordlayout.h"

// Itau (SISPAG): positions 018-230 of segment O (a bill paid by its typed line, 48
// positions from 018).
const RecordLayout &TabelaSegmentoOItau();
// Santander: positions 018-230 of segment I (a credit order, OCT).
const RecordLayout &TabelaSegmentoISantander();
