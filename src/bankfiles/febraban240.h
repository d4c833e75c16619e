#pragma once
// The FEBRABAN CNAB 240 records, their fields named as the manual names them: what the
// banks' writers derive their own tables from and what the readers cut their lines with.
#include "bankfiles/recordlayout.h"

const RecordLayout &TabelaHeaderArquivo240();
const RecordLayout &TabelaHeaderLote240();
const RecordLayout &TabelaDetalhe240(); // the part every detail shares
// A segment's own positions (18-230), read from the whole line.
const RecordLayout &TabelaSegmentoA240();
const RecordLayout &TabelaSegmentoJ240();
const RecordLayout &TabelaSegmentoO240();
const RecordLayout &TabelaSegmentoN240();
// Segment B has no occurrence codes: its own positions run from 15 to the end of the line.
const RecordLayout &TabelaSegmentoB240();

// The trailers.
const RecordLayout &TabelaTrailerLote240();
const RecordLayout &TabelaTrailerArquivo240();
