#pragma once
// The Telvora duplicatas of the receivables listed for the host's invoice window: one
// document per receivable on the window's matrix printer, at the form's lines and
// columns; a receivable is marked printed once the printer took its document.
class TF_Nota_Faturada;

void ImpressaoDuplicataTelvora(TF_Nota_Faturada *&F);
