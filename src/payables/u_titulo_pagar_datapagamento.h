#pragma once
// Payment receipts of the payable-titles window: the date dialog "Informe a data", the
// receipt queries and the six receipt layouts (A to F, by the setting IMPRIME_RECIBO_PAGAR),
// and the run behind the list's "Recibo" button.
#include "forms/c_filter.h"
#include "platform/reports/reportsource.h"
#include "platform/text/extenso.h"
#include "platform/ui/editors.h"
#include "platform/ui/stdctrls.h"

#include <memory>

class TF_Titulo_Pagar;
class TQuery;
class TQuickRep;
class TQRBand;
class TQRLabel;
class TQRMemo;
class TQRImage;

// The parts of one receipt copy its band events fill.
struct TCopiaRecibo {
    TQRLabel *Valor = nullptr;   // in the "Valor Recebido" box
    TQRLabel *Liquido = nullptr; // after "a importância líquida de R$"
    TQRLabel *Extenso = nullptr; // the amount in words
    TQRLabel *Referente = nullptr;
    TQRLabel *Fechamento = nullptr;
    TQRMemo *Formas = nullptr;
    TQRMemo *Titulos = nullptr;
    TQRMemo *Observacoes = nullptr;
};

class TF_Titulo_Pagar_DataPagamento : public TFilter {
public:
    explicit TF_Titulo_Pagar_DataPagamento(TComponent *AOwner);
    ~TF_Titulo_Pagar_DataPagamento() override;

    TLabel *Label2;
    TDateEdit *data_pagamento;
    TExtenso Extenso1;
    TQuery *Q_Empresa_Report, *Q_Firma, *Q_Recibo, *Q_Recibo_layoutA, *Q_HistoricoPagamento, *Q_FormaPagamento,
        *Q_Pagamento;
    TQuickRep *ppReport1, *ppReport2, *ppReport3, *ppReport4, *ppReport5, *ppRLayout_F;
    double v_valor_titulo = 0;
    QString v_lista_valor_liquidado;

    void B_OKClick(TObject *Sender) override;
    void FormCreate(TObject *Sender);

    // The report of a layout value ("LAYOUT_B" ... ; anything else is layout A).
    TQuickRep *Relatorio(const QString &Layout) const;
    // The receipt run of the list's button.
    void B_ReciboClick(TF_Titulo_Pagar &Lista);
    // The copies of a report (two for B, C, E, F; one for D; layout A has its own labels).
    const std::vector<TCopiaRecibo> &Copias(const TQuickRep *Relatorio) const;
    TQRLabel *ExtensoLayoutA;

private:
    TDataSetReportSource FEmpresa, FFirma, FRecibo, FReciboA, FFormas, FPagamento;
    std::vector<std::pair<const TQuickRep *, std::vector<TCopiaRecibo>>> FCopias;
    std::vector<TQRImage *> FLogos;
    bool FLogosCarregados = false;

    void ReabrePagamento();
    void ReabreRecibo();
    void HistoricoFornecedor(TQuickRep *Relatorio);
    void DetalheLayoutF();
    void CarregaLogos();
    QString Palavras(double Valor) const;
    TQuickRep *NovoRelatorio(const char *Nome);
    TCopiaRecibo MontaCopia(TQRBand *Banda, double Topo, char Layout, const QString &Via, bool Assinatura = true);
    // The closing sentence, place and date, signature and the supplier.
    void MontaFechamento(TQRBand *Banda, double Topo, char Layout, const QString &Prefixo, TCopiaRecibo &Copia);
    void MontaLayoutA();
    void MontaLayoutD();
};

extern TF_Titulo_Pagar_DataPagamento *F_Titulo_Pagar_DataPagamento;

// A date's month as Oracle's MONTH gives it in Portuguese (upper case, padded to 9).
QString SqlMesPorExtenso(const QString &Data);
