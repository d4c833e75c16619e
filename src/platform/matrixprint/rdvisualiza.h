#pragma once
// The matrix printer's preview: the document's pages as the form would show them,
// page by page. A window of the window layer, shown modally through the dialogs service.
#include "platform/matrixprint/rdprint.h"
#include "platform/reports/reportpage.h"
#include "platform/ui/forms.h"

class QLabel;

class TRDVisualiza : public TForm {
public:
    TRDVisualiza(const TRDDocumento &Documento, TComponent *AOwner);

    int Pagina() const { return FPagina; } // 1-based
    int Paginas() const { return FModelo.PageCount(); }
    void MostraPagina(int Numero);
    // The page as it is drawn now.
    QImage ImagemPagina() const;

private:
    TReportDocument FModelo;
    int FPagina = 0;
    QLabel *FImagem;
    QLabel *FRotulo;
};
