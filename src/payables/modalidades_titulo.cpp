#include "payables/modalidades_titulo.h"

#include "core/centavos.h"
#include "core/u_funcoes.h"
#include "core/u_funcoes_bd.h"
#include "payables/consulta_linha.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "paymethod/conferencia_titulo.h"
#include "paymethod/modalidade_registro.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/data/formatsettings.h"
#include "platform/data/tdatabase.h"
#include "platform/text/checkdoc.h"
#include "platform/ui/menus.h"

#include <algorithm>

namespace {
// The title's payment-method window: a detail window is never made without it, and
// nothing is asked of one that is not there.
TF_Titulo_Pagar_Detalhe_Modalidade *JanelaModalidade()
{
    if (!F_Titulo_Pagar_Detalhe_Modalidade)
        throw Exception(QStringLiteral("A janela de modalidades de pagamento não foi criada."));
    return F_Titulo_Pagar_Detalhe_Modalidade;
}

// A stored amount in cents, by the title window's rounding (halves to even).
TCentavos Centavos(const TField *F)
{
    return TCentavos::MetadePar(F->AsFloat());
}

void Foca(TWinControl *Controle)
{
    if (Controle && Controle->CanFocus())
        Controle->SetFocus();
}

const char *const kValorMaior = "O valor a pagar não pode ser maior que o valor do título!";
} // namespace

TModalidadesTitulo::TModalidadesTitulo(TF_Titulo_Pagar_Detalhe *Detalhe) : QObject(Detalhe), D(Detalhe)
{
    setObjectName(QStringLiteral("ModalidadesTitulo"));
    PopupMenu3 = new TPopupMenu(D);
    PopupMenu3->SetName(QStringLiteral("PopupMenu3"));
    MenuItem1 =
        AddMenuItem(D, PopupMenu3, QStringLiteral("MenuItem1"), QStringLiteral("Ad&iciona"), ShortCut(VK_INSERT));
    MenuItem2 =
        AddMenuItem(D, PopupMenu3, QStringLiteral("MenuItem2"), QStringLiteral("&Modifica"), ShortCut(VK_RETURN));
    MenuItem3 =
        AddMenuItem(D, PopupMenu3, QStringLiteral("MenuItem3"), QStringLiteral("Excl&ui"), ShortCut(VK_DELETE, ssCtrl));
    D->DBGrid3->SetPopupMenu(PopupMenu3);

    D->SpeedButton1->OnClick = [this](TObject *s) { SpeedButton1Click(s); };
    D->SpeedButton2->OnClick = [this](TObject *s) { SpeedButton2Click(s); };
    D->SpeedButton3->OnClick = [this](TObject *s) { SpeedButton3Click(s); };
    MenuItem1->OnClick = [this](TObject *s) { SpeedButton1Click(s); };
    MenuItem2->OnClick = [this](TObject *s) { SpeedButton2Click(s); };
    MenuItem3->OnClick = [this](TObject *s) { SpeedButton3Click(s); };
    D->DBGrid3->OnDblClick = [this](TObject *s) { DBGrid3DblClick(s); };

    TQuery *q = D->Q_Titulo_Modalidade;
    q->AfterOpen = [this](TDataSet *ds) { Q_Titulo_ModalidadeAfterOpen(ds); };
    q->AfterInsert = [this](TDataSet *ds) { Q_Titulo_ModalidadeAfterInsert(ds); };
    q->BeforePost = [this](TDataSet *ds) { Q_Titulo_ModalidadeBeforePost(ds); };
}

TModalidadesTitulo *TModalidadesTitulo::Do(TF_Titulo_Pagar_Detalhe *Detalhe)
{
    if (!Detalhe)
        return nullptr;
    // No meta-object of its own: found by its class, not by Qt's cast.
    for (QObject *o : Detalhe->children())
        if (auto *m = dynamic_cast<TModalidadesTitulo *>(o))
            return m;
    return nullptr;
}

TField *TModalidadesTitulo::Titulo(const char *Coluna) const
{
    return TabelaEmEdicao(D->MainTable)->FieldByName(QString::fromLatin1(Coluna));
}

TField *TModalidadesTitulo::Registro(const char *Coluna) const
{
    return D->Q_Titulo_Modalidade->FieldByName(QString::fromLatin1(Coluna));
}

void TModalidadesTitulo::ReabreListas()
{
    const QVariant chave = Titulo("SEQUENCIAL_TITULO_PAGAR")->Value();
    for (TQuery *q : {D->Q_Titulo_Modalidade, D->Q_Total_Modalidade}) {
        q->Close();
        TParam *p = q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
        if (chave.isNull()) {
            p->SetDataType(ftFloat);
            p->Clear();
        } else {
            p->SetAsFloat(chave.toDouble());
        }
        q->Open();
    }
}

// Add: a title being edited is stored first, since the record refers to it.
void TModalidadesTitulo::SpeedButton1Click(TObject *)
{
    TQuery *t = TabelaEmEdicao(D->MainTable);
    // A title shown for reading is neither saved nor put into edit: the method is added
    // (as the rights allow) to the title as stored.
    const bool leitura = !D->AtivaOuDesativa || D->SomenteLeitura();
    if (D->SpeedButton1->Enabled() && EmEdicao(t)) {
        TF_Titulo_Pagar_Detalhe_Modalidade *janela = JanelaModalidade();
        if (!leitura) {
            D->Grava();
            t->Edit();
        }
        janela->NovoRegistro(D->Q_Titulo_Modalidade);
    }
    if (!EmEdicao(t) && !leitura)
        t->Edit();
    ReabreListas();
}

void TModalidadesTitulo::SpeedButton2Click(TObject *)
{
    TQuery *t = TabelaEmEdicao(D->MainTable);
    TF_Titulo_Pagar_Detalhe_Modalidade *janela = JanelaModalidade();
    if (t->State() == dsInsert) {
        D->Grava();
        t->Edit();
    }
    janela->AlteraRegistro(D->Q_Titulo_Modalidade);
    ReabreListas();
}

void TModalidadesTitulo::SpeedButton3Click(TObject *)
{
    if (!D->SpeedButton3->Enabled())
        return;
    JanelaModalidade()->ExcluiRegistro(D->Q_Titulo_Modalidade);
    ReabreListas();
}

void TModalidadesTitulo::DBGrid3DblClick(TObject *)
{
    if (D->SpeedButton2->Enabled())
        D->SpeedButton2->Click();
}

void TModalidadesTitulo::Q_Titulo_ModalidadeAfterOpen(TDataSet *DataSet)
{
    for (const char *c :
         {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO", "VALOR_OUTRAS_ENTIDADES"})
        if (TField *f = DataSet->FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    TQuery *t = D->MainTable;
    if (!t || !t->Active())
        return;
    const double liquido = D->AtualizaValores();
    const double baixas = D->FiltraBaixasModalidade();
    D->Q_Baixa->Close();
    D->Q_Baixa->SQL->SetText(SqlDetalhe(QStringLiteral("Q_Baixa")));
    D->Q_Baixa->ParamByName(QStringLiteral("HOJE"))
        ->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0), Qt::UTC));
    TParam *seq = D->Q_Baixa->ParamByName(QStringLiteral("sequencial"));
    seq->SetDataType(ftFloat);
    seq->SetValue(Titulo("SEQUENCIAL_TITULO_PAGAR")->Value());
    D->Q_Baixa->Open();

    const bool vazio = DataSet->IsEmpty();
    const TCentavos aberto = TCentavos::MetadePar(liquido) - TCentavos::MetadePar(baixas);
    const TCentavos resta = vazio ? aberto
                                  : aberto -
            (Centavos(DataSet->FieldByName(QStringLiteral("VALOR_TOTAL_LANCADO"))) -
             Centavos(DataSet->FieldByName(QStringLiteral("VALOR_TOTAL_REJEITADO"))));
    D->SpeedButton1->SetEnabled(resta > 0);
    // The title's part not yet given to a payment method goes into the title being edited.
    // The stored title keeps it in step with the stored methods at once, so that leaving
    // the window either way leaves them agreeing; only that column is written, and the
    // user's own changes wait for the title's save. A title only shown, or shown to a user
    // who may not change it, is never written.
    if (Titulo("DATA_BAIXA")->IsNull() && (vazio || aberto > 0) && EmEdicao(t)) {
        Titulo("VALOR_CARTEIRA")->SetAsFloat(std::max(vazio ? aberto : resta, TCentavos()).Reais());
        D->Calcula_Valor_Liquido();
        if (t->State() == dsEdit && D->AtivaOuDesativa && !D->NO_Update)
            GravaValorCarteira();
    }
    D->edtFavorecido->SetEnabled(vazio);
    D->btnFavorecido->SetEnabled(vazio);
}

// What the title's stored payment methods still take of it: their total less the part
// already settled, read again from the database.
TCentavos TModalidadesTitulo::TotalEmModalidades() const
{
    TQuery *total = D->Q_Total_Modalidade;
    total->Close();
    TParam *p = total->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    p->SetDataType(ftFloat);
    p->SetValue(Titulo("SEQUENCIAL_TITULO_PAGAR")->Value());
    total->Open();
    return Centavos(total->FieldByName(QStringLiteral("VALOR_TOTAL"))) -
        Centavos(total->FieldByName(QStringLiteral("VALOR_MODALIDADE_BAIXADA")));
}

void TModalidadesTitulo::GravaValorCarteira()
{
    TField *carteira = Titulo("VALOR_CARTEIRA");
    const QVariant chave = Titulo("SEQUENCIAL_TITULO_PAGAR")->OldValue();
    const QVector<QVariant> armazenado =
        PrimeiraLinha(QStringLiteral("SELECT /*PRG #4044*/ VALOR_CARTEIRA FROM KORVA_FIN.TITULO_PAGAR "
                                     "WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
                      {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave}});
    if (armazenado.isEmpty() ||
        (!armazenado[0].isNull() && TCentavos::MetadePar(armazenado[0].toDouble()) == Centavos(carteira)))
        return;
    TDatabase *db = D->MainTable->Database();
    TParams p;
    p.CreateParam(ftFloat, QStringLiteral("VALOR_CARTEIRA"))->SetValue(carteira->AsFloat());
    p.CreateParam(ftFloat, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(chave);
    const QString sql =
        QStringLiteral("UPDATE /*PRG #4044*/ KORVA_FIN.TITULO_PAGAR SET VALOR_CARTEIRA = :VALOR_CARTEIRA "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
    NaTransacao(db, [&] { db->Execute(sql, &p); });
}

void TModalidadesTitulo::Q_Titulo_ModalidadeAfterInsert(TDataSet *DataSet)
{
    const auto campo = [DataSet](const char *c) { return DataSet->FieldByName(QString::fromLatin1(c)); };
    campo("ID_TITULO_PAGAR_MODALIDADE")
        ->SetAsFloat(ProximoValorSequencia(QStringLiteral("KORVA_FIN.SQ_TITULO_PAGAR_MODALIDADE")));
    campo("SEQUENCIAL_TITULO_PAGAR")->SetValue(Titulo("SEQUENCIAL_TITULO_PAGAR")->Value());
    campo("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("01"));
    campo("DESCRICAO_MODALIDADE")->SetAsString(QStringLiteral("Crédito Conta Corrente"));
    campo("VALOR_RECEITA_BRUTA_ACUMULADA")->SetAsFloat(0);
    campo("PAGAMENTO_FGTS")->SetAsFloat(0);
    campo("VALOR_OUTRAS_ENTIDADES")->SetAsFloat(0);
    campo("CODIGO_INDICE")->SetAsString(QStringLiteral("1"));
    campo("VALOR")->SetAsFloat((Centavos(Titulo("VALOR_ATUALIZADO")) - TotalEmModalidades()).Reais());
    const QVector<QVariant> fornecedor =
        PrimeiraLinha(QStringLiteral("SELECT /*PRG #4044*/ TIPO_CONTA FROM KORVA_MAT.FORNECEDOR "
                                     "WHERE CODIGO_FORNECEDOR = :codigo_fornecedor"),
                      {{QStringLiteral("codigo_fornecedor"), D->DBEdit2->Text()}});
    campo("TIPO_CONTA")
        ->SetAsString(fornecedor.value(0).toString() == u"2" ? QStringLiteral("2") : QStringLiteral("1"));
}

void TModalidadesTitulo::ValidaCnpjCpfFavorecido()
{
    if (ValorConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt() != 1)
        return;
    TField *documento = Registro("CNPJ_CPF_FAVORECIDO");
    if (CampoEmBranco(Registro("RAZAO_SOCIAL_FAVORECIDO")) && CampoEmBranco(documento))
        return;
    const QString numero = documento->AsString().trimmed();
    if (Registro("TIPO_PESSOA_FAVORECIDO")->AsString() == u"J") {
        if (numero.isEmpty() || !TCheckCGC::IsValid(numero))
            Recusa(QStringLiteral("CNPJ do Favorecido inválido !"), mtError);
    } else if (numero.isEmpty() || !TCheckCPF::IsValid(numero)) {
        Recusa(QStringLiteral("CPF do Favorecido inválido !"), mtError);
    }
}

namespace {
// The record as the paying bank's own checks see it.
class TConferencia : public TConferenciaTitulo {
public:
    TConferencia(TModalidadesTitulo &M, TF_Titulo_Pagar_Detalhe_Modalidade *Janela, int Pagador,
                 const QString &Modalidade, TDataSet *Registros)
        : TConferenciaTitulo(Janela, Pagador, Modalidade), M(M), Registros(Registros)
    {}
    TField *Registro(const char *Coluna) const override { return Registros->FieldByName(QString::fromLatin1(Coluna)); }
    void ValidaCnpjCpfFavorecido() const override { M.ValidaCnpjCpfFavorecido(); }
    [[noreturn]] void Recusa(const QString &Texto, TMsgDlgType Tipo) const override { ::Recusa(Texto, Tipo); }

private:
    TModalidadesTitulo &M;
    TDataSet *Registros;
};
} // namespace

void TModalidadesTitulo::Q_Titulo_ModalidadeBeforePost(TDataSet *DataSet)
{
    TF_Titulo_Pagar_Detalhe_Modalidade *janela = F_Titulo_Pagar_Detalhe_Modalidade;
    const int pagador = BancoComoNumero(Registro("CODIGO_BANCO_MODALIDADE"));
    const QString modalidade = Registro("MODALIDADE_PAGAMENTO")->AsString();
    // The paying bank's own checks, by its tab (the window's layout picks Bradesco's).
    const TConfereTitulo *banco = ConferenciaDoBanco(pagador, janela ? janela->leiaute_pagfor : QString());
    const TConferencia conferencia(*this, janela, pagador, modalidade, D->Q_Titulo_Modalidade);

    // 1. PIX and the favoured party's number.
    if (banco && banco->Favorecido)
        banco->Favorecido(conferencia);

    // 2. The bar-code field grid into the record.
    if (janela)
        janela->SetaValorCampoBoleto(true);

    // 3. The amount against the title's net value.
    TCentavos soma = TotalEmModalidades();
    TField *valor = Registro("VALOR");
    soma += Centavos(valor);
    if (DataSet->State() == dsEdit)
        soma -= TCentavos::MetadePar(valor->OldValue().toDouble());
    if (Centavos(Titulo("VALOR_LIQUIDO")) < soma) {
        MessageDlg(QString::fromUtf8(kValorMaior), mtWarning, mbOK);
        if (janela)
            Foca(janela->DBEdit1);
        Abort();
    }

    // 4. The boleto's own value must be one of the title's.
    const int favorecido = BancoComoNumero(Registro("CODIGO_BANCO_FORNECEDOR"));
    if (favorecido != 33) {
        // As the "0.00" format shows each amount.
        const auto mostrado = [](const TField *F) { return TCentavos::MetadeAfastada(F->AsFloat()); };
        const TCentavos documento = mostrado(Registro("VALOR_DOCUMENTO"));
        if (documento > 0 && documento != mostrado(Titulo("VALOR")) && documento != mostrado(Titulo("VALOR_ABERTO")) &&
            documento != mostrado(Titulo("VALOR_ATUALIZADO"))) {
            MessageDlg(QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha "
                                      "digitável do Boleto. Verifique!"),
                       mtWarning, mbOK);
            if (janela)
                Foca(janela->DBComboBox1);
            Abort();
        }
    }

    // 5. A Bradesco account is written with the bank's own digits.
    if (favorecido == 237 && modalidade == u"31") {
        const QString conta = Registro("CONTA_CORRENTE_FORNECEDOR")->AsString();
        if (conta.contains(QLatin1Char('.')) || conta.contains(QLatin1Char('-')))
            Recusa(QStringLiteral("Atenção! A Conta Corrente informada(%1) possui caracteres especiais. Verifique o "
                                  "cadastro de Entidades!")
                       .arg(conta),
                   mtWarning);
        QString digito;
        DigitoContaBradesco(Registro("CODIGO_AGENCIA_FORNECEDOR")->AsString(), digito);
        Registro("DIGITO_AGENCIA_FORNECEDOR")->SetAsString(digito);
        DigitoContaBradesco(conta, digito);
        Registro("DIGITO_CONTA_FORNECEDOR")->SetAsString(digito);
    }

    // 6. The paying bank.
    if (Registro("CODIGO_BANCO_MODALIDADE")->IsNull())
        Recusa(QStringLiteral("É necessário informar o Banco! "), mtError);

    // 7. Modalities between accounts of the same bank, or of different banks.
    if (banco && banco->Contas)
        banco->Contas(conferencia);

    // 8. What some banks complete or require.
    if (banco && banco->Completa)
        banco->Completa(conferencia);
}
