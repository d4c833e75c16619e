#pragma once
// Itau's own CNAB 240 (SISPAG) records where its manual gives one record for the remittance
// and the return: the bank's writer fills them, its reader cuts them.
#include "bankfiles/recordlayout.h"

// Positions 018-230 of segment O (a bill paid by its typed line, 48 positions from 018).
const RecordLayout &TabelaSegmentoOItau();
