#pragma once
// The payable title's detail window, as far as the payable-titles list and the title's
// record rules reach into it: the controls they enable, disable and focus, its totals
// query and its cost lines. Its pages, queries and dialogs belong to the detail itself.
#include "forms/c_detail_grid2.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/stdctrls.h"

class TQuery;
class TDataSource;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
public:
    explicit TF_Titulo_Pagar_Detalhe(TComponent *AOwner);

    TDataSource *DS_TituloPagar;
    TSpeedButton *b_parcela;
    TSpeedButton *b_Empresa;
    TDBEdit *DBEdit15;        // species code
    TDBEdit *DBEdit20;        // company
    TDBDateEdit *DBDateEdit1; // emission date
    TDBDateEdit *DBDateEdit4; // discount limit date
    TDBRadioGroup *RG_Origem;
    TLabel *lblOrdemVenda;
    TQuery *Q_Total;
    TQuery *Q_Custo_Titulo_Pagar;

    // True: the title may be changed; False: it is only shown.
    bool AtivaOuDesativa = true;
    // Set while the title is a supplier advance.
    bool AdiantamentoFornecedorDetalhe = false;

    // The origin choice: every origin, "Acadêmico" only where the academic area is used.
    void MontaOrigens();
    int IndiceOrigem(const QString &Caption) const;
    // Cost lines written from the title after it is saved; the detail's own work.
    virtual void GeraCustoTituloPagar() {}
    // Origin choices of a title typed by hand; the detail's own work.
    virtual void desabilita_origem_avulso() {}

    void FormCreate(TObject *Sender) override;
};
