#include "payables/u_titulo_pagar_detalhe.h"

#include "core/u_funcoes_bd.h"
#include "platform/data/dbtables.h"

namespace {
template <class T>
T *Controle(TForm *Form, const char *Nome)
{
    auto *c = new T(Form);
    c->SetName(QString::fromLatin1(Nome));
    c->SetParent(Form);
    return c;
}
} // namespace

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(TComponent *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    SetCaption(QStringLiteral("Título a Pagar"));
    DS_TituloPagar = new TDataSource(this);
    DS_TituloPagar->SetName(QStringLiteral("DS_TituloPagar"));
    b_parcela = Controle<TSpeedButton>(this, "b_parcela");
    b_parcela->SetCaption(QStringLiteral("Parcelas"));
    b_Empresa = Controle<TSpeedButton>(this, "b_Empresa");
    DBEdit15 = Controle<TDBEdit>(this, "DBEdit15");
    DBEdit15->SetDataSource(DS_TituloPagar);
    DBEdit15->SetDataField(QStringLiteral("CODIGO_ESPECIE"));
    DBEdit20 = Controle<TDBEdit>(this, "DBEdit20");
    DBEdit20->SetDataSource(DS_TituloPagar);
    DBEdit20->SetDataField(QStringLiteral("CODIGO_EMPRESA"));
    DBDateEdit1 = Controle<TDBDateEdit>(this, "DBDateEdit1");
    DBDateEdit1->SetDataSource(DS_TituloPagar);
    DBDateEdit1->SetDataField(QStringLiteral("DATA_EMISSAO"));
    DBDateEdit4 = Controle<TDBDateEdit>(this, "DBDateEdit4");
    DBDateEdit4->SetDataSource(DS_TituloPagar);
    DBDateEdit4->SetDataField(QStringLiteral("DATA_DESCONTO"));
    RG_Origem = Controle<TDBRadioGroup>(this, "RG_Origem");
    RG_Origem->SetCaption(QStringLiteral("Origem"));
    RG_Origem->SetDataSource(DS_TituloPagar);
    RG_Origem->SetDataField(QStringLiteral("ORIGEM"));
    lblOrdemVenda = Controle<TLabel>(this, "lblOrdemVenda");
    Q_Total = new TQuery(this);
    Q_Total->SetName(QStringLiteral("Q_Total"));
    Q_Total->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Total->SQL->Add(
        QStringLiteral("SELECT /*PRG #4043*/ KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:Chave) VALOR_ABERTO,"));
    Q_Total->SQL->Add(QStringLiteral("       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(:Chave) VALOR_PAGO FROM DUAL"));
    Q_Custo_Titulo_Pagar = new TQuery(this);
    Q_Custo_Titulo_Pagar->SetName(QStringLiteral("Q_Custo_Titulo_Pagar"));
    Q_Custo_Titulo_Pagar->SetDatabaseName(QStringLiteral("Data_Base"));
    LigaEventosDetalhe(this);
}

void TF_Titulo_Pagar_Detalhe::FormCreate(TObject *Sender)
{
    TF_DetailGrid2::FormCreate(Sender);
    MontaOrigens();
}

void TF_Titulo_Pagar_Detalhe::MontaOrigens()
{
    const bool academico = ValorConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    QStringList itens{QStringLiteral("Notas de Entrada"), QStringLiteral("Contratos"), QStringLiteral("Adiantamento"),
                      QStringLiteral("Outras Despesas"), QStringLiteral("Previsões")};
    QStringList valores{QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("D"),
                        QStringLiteral("P")};
    if (academico) {
        itens << QStringLiteral("Acadêmico");
        valores << QStringLiteral("C");
    }
    itens << QStringLiteral("Conversão") << QStringLiteral("Folha Pagamento");
    valores << QStringLiteral("O") << QStringLiteral("L");
    RG_Origem->Values = valores;
    RG_Origem->SetItems(itens);
}

int TF_Titulo_Pagar_Detalhe::IndiceOrigem(const QString &Caption) const
{
    return int(RG_Origem->Items().indexOf(Caption));
}
