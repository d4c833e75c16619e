#pragma once
// Distribuição Financeira: one cost line of a payable title, entered or changed on the detail
// window's line query (its MainTable). The commitment (a ledger account under the unified
// chart), the cost object and the accounting history are looked up and checked as they are
// typed; the rules of a save are the line query's own (the detail's BeforePost).
#include "forms/c_detail_grid2.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/stdctrls.h"

class TDataSource;
class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(TComponent *AOwner);

    TDBText *DBText13;
    TDBText *DBText12;
    TDBEdit *DBEdit1;
    TGroupBox *GroupBox1;
    TDBEdit *DBEdit2;
    TSpeedButton *b_objeto;
    TDBText *DBText1;
    TLabel *Label3;
    TDBEdit *DBEdit3;
    TSpeedButton *b_empenho;
    TDBText *DBText2;
    TLabel *L_Conta_Contabil;
    TDBMemo *DBMemo1;
    TPanel *Panelhistorico;
    TDBEdit *DBEdit4;
    TSpeedButton *btn_historico;
    TDBText *DBText4;
    TQuery *Q_ContaContabil;

    int plano_contas_unificado = 0;

    // The detail whose line query and totals the controls show.
    void LigaDetalhe(TF_Titulo_Pagar_Detalhe *Detalhe);

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void B_GravaClick(TObject *Sender) override;
    void b_objetoClick(TObject *Sender);
    void DBEdit2Exit(TObject *Sender);
    void b_empenhoClick(TObject *Sender);
    void DBEdit3Exit(TObject *Sender);
    void btn_historicoClick(TObject *Sender);
    void DBEdit4Exit(TObject *Sender);
    // Loads the account of a commitment and sets the line's cost object from it.
    void verifica_conta_contabil(double codigo_empenho);

private:
    TF_Titulo_Pagar_Detalhe *FDetalhe = nullptr;
    TQuery *Linha() const;
    QVariant Titulo(const char *Campo) const;
    // A column of the account as last loaded; null when none is.
    QVariant ContaCarregada(const char *Campo) const;
    bool Unificado() const { return plano_contas_unificado == 1; }
    void PoeLinha(const char *Campo, const QVariant &Valor);
    QString TextoContaContabil(const QString &Sql, const QVariant &ObjetoCusto) const;
};
