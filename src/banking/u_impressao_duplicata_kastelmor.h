#pragma once
// The Kastelmor duplicatas of the invoices listed for the host's invoice window: a text
// file of 36 lines per duplicata with the printer's condensed-mode codes, sent to the
// printer raw; the receivables whose duplicata the printer took are marked printed.
class TF_Nota_Faturada;

void ImpressaoDuplicataKastelmor(TF_Nota_Faturada *&F);
