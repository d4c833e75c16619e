// The detail window's "Documento" page: dates, value and charges, currency, bank, exchange
// closing, sale order and observations; the money fields that exclude each other and the
// due dates. A title only shown is never written by its handlers.
#include "payables/u_titulo_pagar_detalhe.h"

#include "core/u_funcoes_bd.h"
#include "payables/consulta_linha.h"
#include "payables/u_titulo_pagar_detalhe_pesquisa.h"
#include "platform/data/dbtables.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"

namespace {

// b_BancoClick writes the chosen code to CODIGO_BANCO, so the code must stay the second column,
// matching the 2 it passes to Pesquisa1. The name is compared in capitals, so the text bound to
// :WordSearch has to be in capitals too.
const char *const kBancos = "SELECT /*PRG #4044*/ NOME \"Banco\", CODIGO_BANCO \"Código\"\n"
                            "  FROM KORVA_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch";

const char *const kIndices =
    "SELECT /*PRG #4044*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM KORVA_FIN.INDICE";

// ID_ORDEM_VENDA is the second column because btnOrdemVendaClick asks Pesquisa5 for column 2 and
// puts the result in the order edit. Moving a column here means changing that call.
const char *const kOrdensVenda =
    "SELECT /*PRG #7801*/ DESCRICAO \"Descrição\", ID_ORDEM_VENDA \"Nº Orden de Venda\",\n"
    "       NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref. Frigorífico\", NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\"\n"
    "  FROM KORVA_VEN.ORDEM_VENDA";

} // namespace

// Builds the page row by row: each control is placed after the previous one, Quebra starts the
// next row, and Liga ties the control to a column of the title. The order of the calls is
// therefore the layout. Handlers and F3 keys are set last, once the controls they use exist.
void TPaginaDocumento::Monta()
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TDataSource *ds = j->DS_TituloPagar;
    TabSheet1 = Pagina(j, j->PageControl1, "TabSheet1", QStringLiteral("Documento"));
    TFileira d{j, TabSheet1};
    Label6 = d.Rotulo(QStringLiteral("Emissão"), 80, "Label6");
    DBDateEdit1 = Liga(d.Poe<TDBDateEdit>("DBDateEdit1", 90), ds, "DATA_EMISSAO");
    // The issue date is only displayed on this page, so its edit stays disabled and has no exit
    // handler.
    DBDateEdit1->SetEnabled(false);
    d.Rotulo(QStringLiteral("Vencimento Original"), 110);
    DBDateEdit2 = Liga(d.Poe<TDBDateEdit>("DBDateEdit2", 90), ds, "DATA_VENCIMENTO_ORIGINAL");
    d.Rotulo(QStringLiteral("Vencimento"), 70);
    DBDateEdit3 = Liga(d.Poe<TDBDateEdit>("DBDateEdit3", 90), ds, "DATA_VENCIMENTO");
    d.Rotulo(QStringLiteral("Valor"), 40);
    DBEdit7 = Liga(d.Poe<TDBEdit>("DBEdit7", 110), ds, "VALOR");
    d.Quebra();
    d.Rotulo(QStringLiteral("Desconto"), 80);
    AdrockDBCalcEdit4 = Liga(d.Poe<TDBEdit>("AdrockDBCalcEdit4", 90), ds, "DESCONTO");
    DBComboBox1 = Liga(d.Poe<TDBComboBox>("DBComboBox1", 40), ds, "DESC_TIPO_DESCONTO");
    DBComboBox1->SetItems({QStringLiteral("%"), QStringLiteral("$")});
    d.Rotulo(QStringLiteral("Até"), 25);
    DBDateEdit4 = Liga(d.Poe<TDBDateEdit>("DBDateEdit4", 90), ds, "DATA_DESCONTO");
    d.Rotulo(QStringLiteral("Desconto Diário"), 90);
    DBEdit16 = Liga(d.Poe<TDBEdit>("DBEdit16", 80), ds, "DESCONTO_DIARIO");
    d.Rotulo(QStringLiteral("Até Vencimento"), 90);
    d.Quebra();
    d.Rotulo(QStringLiteral("Multa"), 80);
    DBEdit8 = Liga(d.Poe<TDBEdit>("DBEdit8", 90), ds, "MULTA");
    d.Rotulo(QStringLiteral("%"), 12);
    dbMultaPerc = Liga(d.Poe<TDBEdit>("dbMultaPerc", 50), ds, "JUROS_MULTA");
    d.Rotulo(QStringLiteral("Mora Diária"), 70);
    DBEdit9 = Liga(d.Poe<TDBEdit>("DBEdit9", 80), ds, "MORA_DIARIA");
    d.Rotulo(QStringLiteral("%"), 12);
    dbMoraPerc = Liga(d.Poe<TDBEdit>("dbMoraPerc", 50), ds, "JUROS_MORA");
    d.Rotulo(QStringLiteral("Valor Juros"), 70);
    DBEdit12 = Liga(d.Poe<TDBEdit>("DBEdit12", 80), ds, "VALOR_JUROS");
    d.Quebra();
    d.Rotulo(QStringLiteral("Despesas"), 80);
    DBEdit14 = Liga(d.Poe<TDBEdit>("DBEdit14", 90), ds, "DESPESAS");
    d.Rotulo(QStringLiteral("Abatimento"), 65);
    DBText26 = Liga(d.Poe<TDBText>("DBText26", 80), ds, "ABATIMENTO");
    d.Rotulo(QStringLiteral("Taxa de Boleto"), 85);
    dbEdtTaxaBoleto = Liga(d.Poe<TDBEdit>("dbEdtTaxaBoleto", 80), ds, "TAXA_BOLETO");
    d.Rotulo(QStringLiteral("Valor Atualizado"), 95);
    DBText7 = Liga(d.Poe<TDBText>("DBText7", 100), ds, "VALOR_ATUALIZADO");
    d.Quebra();
    d.Rotulo(QStringLiteral("Moeda"), 80);
    DBEdit4 = Liga(d.Poe<TDBEdit>("DBEdit4", 40), ds, "CODIGO_INDICE");
    b_indice = d.Botao("b_indice");
    // A currency's description and a bank's name have room for all their characters.
    DBText5 = Liga(d.Poe<TDBText>("DBText5", 290), ds, "DESCRICAO_INDICE");
    Label45 = d.Rotulo(QStringLiteral("Cotação Dia"), 70, "Label45");
    DBText28 = Liga(d.Poe<TDBText>("DBText28", 140), ds, "COTACAO_DIA");
    d.Quebra();
    d.Rotulo(QStringLiteral("Nº Título Banco"), 80);
    DBEdit11 = Liga(d.Poe<TDBEdit>("DBEdit11", 195), ds, "NUMERO_TITULO_BANCO");
    d.Rotulo(QStringLiteral("Banco Portador"), 85);
    DBEdit10 = Liga(d.Poe<TDBEdit>("DBEdit10", 40), ds, "CODIGO_BANCO");
    b_Banco = d.Botao("b_Banco");
    DBText6 = Liga(d.Poe<TDBText>("DBText6", 410), ds, "NOME_BANCO");
    d.Quebra();
    // The exchange closing as wide as its fields; beside it the sale order with room for a
    // description of sixty capitals.
    pnlFechamentoCambio = d.Poe<TPanel>("pnlFechamentoCambio", 330, 28);
    // A second row helper places controls inside the panel with positions of its own, so the outer
    // row d only advances by the panel itself.
    TFileira fc{j, pnlFechamentoCambio, 4, 4};
    fc.Rotulo(QStringLiteral("Fechamento Câmbio"), 110);
    cxDBDateEdit1 = Liga(fc.Poe<TDBDateEdit>("cxDBDateEdit1", 90), ds, "DATA_FECHAMENTO_CAMBIO");
    DBEdit3 = Liga(fc.Poe<TDBEdit>("DBEdit3", 100), ds, "VALOR_FECHAMENTO_CAMBIO");
    pnlOrdemVenda = d.Poe<TPanel>("pnlOrdemVenda", 620, 28);
    TFileira ov{j, pnlOrdemVenda, 4, 4};
    ov.Rotulo(QStringLiteral("Ordem de Venda"), 90);
    edtOrdemExp = Liga(ov.Poe<TDBEdit>("edtOrdemExp", 70), ds, "ID_ORDEM_VENDA");
    btnOrdemVenda = ov.Botao("btnOrdemVenda");
    // This label is not bound to the dataset. It starts empty and edtOrdemExpExit fills it with
    // the order's description.
    lblOrdemVenda = ov.Rotulo(QString(), 410, "lblOrdemVenda");
    pnlOrdemVenda->SetVisible(false);
    d.Quebra(32);
    pgcObservacao = d.Poe<TPageControl>("pgcObservacao", 980, 106);
    tsObservacao = Pagina(j, pgcObservacao, "tsObservacao", QStringLiteral("Observação"));
    tsObservacaoPagEletronico =
        Pagina(j, pgcObservacao, "tsObservacaoPagEletronico", QStringLiteral("Observação Pagamento Eletrônico"));
    edmObservacao = Liga(CriaControle<TDBMemo>(j, tsObservacao, "edmObservacao"), ds, "OBSERVACAO");
    edmObservacao->SetAlign(alClient);
    edmObservacao->MaxLength = 1024;
    edmObservacaoPagEletronico = Liga(CriaControle<TDBMemo>(j, tsObservacaoPagEletronico, "edmObservacaoPagEletronico"),
                                      ds, "OBSERVACAO_PAGFOR");
    edmObservacaoPagEletronico->SetAlign(alClient);
    edmObservacaoPagEletronico->MaxLength = 40;
    d.Quebra(110);
    gbUsuarios = d.Poe<TGroupBox>("gbUsuarios", 980, 66);
    gbUsuarios->SetCaption(QStringLiteral("Usuários"));
    TFileira u{j, gbUsuarios, 8, 20};
    // Places one user and date pair and hands the two new controls back through the pointer
    // references, so the members get set. It shares the row u, which makes the next pair continue
    // to the right. The fixed widths add up to 100 + 210 + 8 + 140 = 458, plus the gap of 20, so
    // two pairs need 956 of the 980 pixels before any spacing added by the row helper.
    const auto usuario = [&](const QString &Rotulo, const char *NomeUsuario, const char *Usuario, const char *NomeData,
                             const char *Data, TDBText *&ParaUsuario, TDBText *&ParaData) {
        u.Rotulo(Rotulo, 100);
        // A user name of thirty characters.
        ParaUsuario = Liga(u.Poe<TDBText>(NomeUsuario, 210, 17), ds, Usuario);
        u.Rotulo(QStringLiteral("-"), 8);
        ParaData = Liga(u.Poe<TDBText>(NomeData, 140, 17), ds, Data);
        u.x += 20;
    };
    usuario(QStringLiteral("Criação"), "DBTextUsuarioCriacao", "USUARIO_CRIACAO", "DBTextDataCriacao", "DATA_CRIACAO",
            DBTextUsuarioCriacao, DBTextDataCriacao);
    usuario(QStringLiteral("Visto"), "DBTextUsuarioVisto", "USUARIO_VISTO", "DBTextDataVisto", "DATA_VISTO",
            DBTextUsuarioVisto, DBTextDataVisto);
    u.Quebra(20);
    usuario(QStringLiteral("Aprovação"), "DBTextUsuarioAprovacao", "USUARIO_APROVACAO", "DBTextDataAprovacao",
            "DATA_APROVACAO", DBTextUsuarioAprovacao, DBTextDataAprovacao);
    usuario(QStringLiteral("Redirecionamento"), "DBTextUsuarioRedirecionamento", "USUARIO_REDIRECIONAMENTO",
            "DBTextDataRedirecionamento", "DATA_HORA_REDIRECIONAMENTO", DBTextUsuarioRedirecionamento,
            DBTextDataRedirecionamento);
    // Most of these handlers calculate from the title's fields and not from the text in the
    // controls, so they count on an edit having passed its text to its field before OnExit runs.
    // The lambdas hold this page, which must live as long as its controls.
    DBEdit10->OnExit = [this](TObject *s) { DBEdit10Exit(s); };
    DBEdit4->OnExit = [this](TObject *s) { DBEdit4Exit(s); };
    edtOrdemExp->OnExit = [this](TObject *s) { edtOrdemExpExit(s); };
    DBEdit7->OnExit = [this](TObject *s) { DBEdit7Exit(s); };
    // Leaving the exchange closing value runs the same work as leaving the title's value: costs,
    // percentages and, on a new title, the totals.
    DBEdit3->OnExit = [this](TObject *s) { DBEdit7Exit(s); };
    dbMultaPerc->OnExit = [this](TObject *s) { dbMultaPercExit(s); };
    dbMoraPerc->OnExit = [this](TObject *s) { dbMoraPercExit(s); };
    DBEdit12->OnExit = [this](TObject *s) { DBEdit12Exit(s); };
    DBEdit9->OnExit = [this](TObject *s) { DBEdit9Exit(s); };
    DBEdit16->OnExit = [this](TObject *s) { DBEdit16Exit(s); };
    AdrockDBCalcEdit4->OnExit = [this](TObject *s) { AdrockDBCalcEdit4Exit(s); };
    DBComboBox1->OnExit = [this](TObject *s) { DBComboBox1Exit(s); };
    DBEdit8->OnExit = [this](TObject *s) { DBEdit8Exit(s); };
    // The discount limit date shares the handler of the fine, because that handler checks the
    // limit against the due date before recalculating.
    DBDateEdit4->OnExit = [this](TObject *s) { DBEdit8Exit(s); };
    dbEdtTaxaBoleto->OnExit = [this](TObject *s) { dbEdtTaxaBoletoExit(s); };
    DBDateEdit2->OnExit = [this](TObject *s) { DBDateEdit2Exit(s); };
    DBDateEdit3->OnExit = [this](TObject *s) { DBDateEdit3Exit(s); };
    b_Banco->OnClick = [this](TObject *s) { b_BancoClick(s); };
    b_indice->OnClick = [this](TObject *s) { b_indiceClick(s); };
    btnOrdemVenda->OnClick = [this](TObject *s) { btnOrdemVendaClick(s); };
    // F3 in an edit clicks its button (the sale order's only while the button is enabled).
    F3Pesquisa(DBEdit10, b_Banco);
    F3Pesquisa(DBEdit4, b_indice);
    F3Pesquisa(edtOrdemExp, btnOrdemVenda, true);
}

// Writing the field from code does not leave the edit, so the exit handler is called by hand to
// fetch the bank's name. It runs only when EscreveEscolha reports true.
void TPaginaDocumento::b_BancoClick(TObject *)
{
    Foca(DBEdit10);
    if (Janela().EscreveEscolha(DBEdit10, "CODIGO_BANCO", Pesquisa1(kBancos, 2, true)))
        DBEdit10Exit(DBEdit10);
}

void TPaginaDocumento::b_indiceClick(TObject *)
{
    Foca(DBEdit4);
    if (Janela().EscreveEscolha(DBEdit4, "CODIGO_INDICE", Pesquisa1(kIndices, 2, false)))
        DBEdit4Exit(DBEdit4);
}

// A cancelled search, which gives null, ends here and leaves the edit and label as they were. On a
// title only shown the choice is not written, and the description is looked up again for the order
// already in the edit.
void TPaginaDocumento::btnOrdemVendaClick(TObject *)
{
    Foca(edtOrdemExp);
    const QVariant ordem = Pesquisa5(kOrdensVenda, 2, 1, 1);
    if (ordem.isNull())
        return;
    if (Janela().TituloEmEdicao())
        edtOrdemExp->SetText(ordem.toString());
    edtOrdemExpExit(edtOrdemExp);
}

// Copies the bank's name into NOME_BANCO, which DBText6 shows. An empty code or a title only shown
// ends it before the lookup, since the result is written to the dataset.
void TPaginaDocumento::DBEdit10Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (DBEdit10->Text().trimmed().isEmpty() || !j->TituloEmEdicao())
        return;
    j->CampoTitulo("NOME_BANCO")
        ->SetAsString(
            VarToStr(BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"),
                                QStringLiteral("CODIGO_BANCO"), QString(), j->CampoTitulo("CODIGO_BANCO")->Value())));
}

// Brings everything that depends on the currency into line. The fields are written only while the
// title is in edit, but the quotation controls and currency panels are set in both cases, so a
// title only shown also gets the right panels.
void TPaginaDocumento::DBEdit4Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TField *indice = j->CampoTitulo("CODIGO_INDICE");
    const bool edita = j->TituloEmEdicao();
    if (edita) {
        if (!DBEdit4->Text().trimmed().isEmpty()) {
            j->CampoTitulo("DESCRICAO_INDICE")
                ->SetAsString(VarToStr(BuscaValor(QStringLiteral("KORVA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                                  QStringLiteral("CODIGO_INDICE"), QString(), indice->Value())));
        } else {
            // The warning does not end the handler: the formats, the quotation and the panels
            // below are still set from the value the field holds.
            MessageDlg(QStringLiteral("Moeda Inválida"), mtWarning, mbOK);
            Foca(DBEdit4);
        }
        // The four amounts take the number format of VALOR, so that they are displayed the same
        // way as the title's value.
        const QString formato = j->CampoTitulo("VALOR")->DisplayFormat();
        for (const char *c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            j->CampoTitulo(c)->SetDisplayFormat(formato);
    }
    const QString nacional = VarToStr(ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL")));
    const QString estrangeira1 = VarToStr(ValorConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")));
    // The code is turned into text to compare with the configuration values: 3.0 becomes "3",
    // without decimals, and so equals a configured "3". A null currency becomes an empty text.
    const QString codigo = indice->IsNull() ? QString() : QString::number(indice->AsFloat());
    // The quotation is for currencies other than the national and the first foreign one. If those
    // were 1 and 2, code 1 would show neither quotation nor foreign panels, code 2 only the
    // foreign panels, and code 3 both.
    const bool cotacao = !indice->IsNull() && codigo != nacional && codigo != estrangeira1;
    if (cotacao && edita) {
        // The day comes from the server, so a wrong clock on the workstation does not change which
        // quotation is read.
        const QDate hoje = DataHoraServidor().date();
        // The database formats the rate itself: three decimals are kept, FM drops the leading
        // blanks and D is the decimal sign of the session. A rate of 5.4321 comes back as 5.432 or
        // 5,432, and 0.5 still has its leading zero.
        const QVector<QVariant> v = PrimeiraLinha(
            QStringLiteral(
                "SELECT /*PRG #4044*/ TO_CHAR(KORVA_FIN.VALOR_INDICE(:INDICE, :DATA), 'FM9990D000') FROM DUAL"),
            {{QStringLiteral("INDICE"), indice->AsFloat()},
             {QStringLiteral("DATA"), QDateTime(hoje, QTime(0, 0), Qt::UTC)}});
        j->CampoTitulo("COTACAO_DIA")
            ->SetAsString(hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + VarToStr(v.value(0)));
    }
    Label45->SetVisible(cotacao);
    DBText28->SetVisible(cotacao);
    j->AjustaCambio();
    const bool estrangeira = codigo != nacional;
    j->MostraPaineisMoeda(estrangeira);
    if (estrangeira)
        j->lbMoedaEstrangeira->SetCaption(j->CifraMoeda(indice->AsFloat()));
}

// Needs no check of the edit state, because it changes only the label and not the title. When the
// query finds no order, value(0) on the empty row gives an empty QVariant instead of reading out
// of range.
void TPaginaDocumento::edtOrdemExpExit(TObject *)
{
    const QVector<QVariant> o =
        PrimeiraLinha(QStringLiteral("SELECT /*PRG #7801*/ DESCRICAO FROM KORVA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = "
                                     ":ID_ORDEM_VENDA"),
                      {{QStringLiteral("ID_ORDEM_VENDA"), edtOrdemExp->Text().trimmed()}});
    lblOrdemVenda->SetCaption(VarToStr(o.value(0)));
}

// Short reading of a title column as a number. The handlers below take zero to mean that an amount
// was not filled in.
double TPaginaDocumento::ValorCampo(const char *Coluna) const
{
    return Janela().CampoTitulo(Coluna)->AsFloat();
}

// A percentage above zero sets the fine from the title's value: 2 % of 1500 gives 1500 * 2 / 100 =
// 30. With a percentage of zero the fine typed by hand is kept. DBEdit7Exit also calls this, so
// the fine follows a changed value.
void TPaginaDocumento::dbMultaPercExit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (j->TituloEmEdicao() && ValorCampo("JUROS_MULTA") > 0)
        j->CampoTitulo("MULTA")->SetAsFloat(ValorCampo("JUROS_MULTA") * ValorCampo("VALOR") / 100);
    j->Calcula_Valor_Liquido();
}

// Sets the daily charge from its percentage, for example 0.1 % of 2000 is 2 a day. Daily charge
// and fixed interest exclude each other, and here the daily charge wins: VALOR_JUROS goes to zero.
// DBEdit12Exit decides the other way round.
void TPaginaDocumento::dbMoraPercExit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (!j->TituloEmEdicao())
        return;
    if (ValorCampo("JUROS_MORA") > 0)
        j->CampoTitulo("MORA_DIARIA")->SetAsFloat(ValorCampo("JUROS_MORA") * ValorCampo("VALOR") / 100);
    if (ValorCampo("MORA_DIARIA") != 0 && ValorCampo("VALOR_JUROS") != 0)
        j->CampoTitulo("VALOR_JUROS")->SetAsFloat(0);
    j->Calcula_Valor_Liquido();
}

void TPaginaDocumento::DBEdit12Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (!j->TituloEmEdicao())
        return;
    if (ValorCampo("VALOR_JUROS") != 0 && ValorCampo("MORA_DIARIA") != 0) {
        j->CampoTitulo("MORA_DIARIA")->SetAsFloat(0);
        // The percentage has to go together with the daily charge. If it stayed, the next
        // dbMoraPercExit, which also runs whenever the title's value is left, would calculate
        // MORA_DIARIA again and wipe the interest just typed.
        j->CampoTitulo("JUROS_MORA")->SetAsFloat(0);
    }
    j->Calcula_Valor_Liquido();
}

void TPaginaDocumento::DBEdit9Exit(TObject *)
{
    Janela().Calcula_Valor_Liquido();
}

// The daily discount and the discount with a limit date exclude each other, and the one just left
// wins. Here the daily one clears the other together with its date; DescontoSaiu does the
// opposite.
void TPaginaDocumento::DBEdit16Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (!j->TituloEmEdicao())
        return;
    if (ValorCampo("DESCONTO_DIARIO") > 0 && ValorCampo("DESCONTO") > 0) {
        j->CampoTitulo("DESCONTO")->SetAsFloat(0);
        j->CampoTitulo("DATA_DESCONTO")->Clear();
    }
    j->Calcula_Valor_Liquido();
}

// Shared by the exits of the discount amount and of its type. It writes fields without checking
// the edit state, so the callers must do that first. MexeNoTipo is false when the type box itself
// was left: focusing it again would keep the user from getting out of it.
void TPaginaDocumento::DescontoSaiu(bool MexeNoTipo)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (ValorCampo("DESCONTO") != 0) {
        // The controls are enabled before the focus is moved, because a disabled control cannot
        // take it.
        DBDateEdit4->SetEnabled(true);
        if (MexeNoTipo) {
            DBComboBox1->SetEnabled(true);
            DBComboBox1->SetColor(clWindow);
            Foca(DBComboBox1);
        } else {
            Foca(DBDateEdit4);
        }
        if (ValorCampo("DESCONTO_DIARIO") != 0)
            j->CampoTitulo("DESCONTO_DIARIO")->SetAsFloat(0);
    } else {
        // Without a discount its limit date has no meaning, so the date is cleared and locked, and
        // the focus goes on to the daily discount, the alternative to this one.
        j->CampoTitulo("DATA_DESCONTO")->Clear();
        DBDateEdit4->SetEnabled(false);
        if (MexeNoTipo) {
            DBComboBox1->SetEnabled(false);
            DBComboBox1->SetColor(clMenu);
        }
        Foca(DBEdit16);
    }
}

void TPaginaDocumento::AdrockDBCalcEdit4Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (!j->TituloEmEdicao())
        return;
    DescontoSaiu(true);
    j->Calcula_Valor_Liquido();
}

// The type has just been chosen, so DescontoSaiu is told to leave the box alone and move on to the
// limit date, or to the daily discount when there is no amount.
void TPaginaDocumento::DBComboBox1Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (!j->TituloEmEdicao())
        return;
    DescontoSaiu(false);
    j->Calcula_Valor_Liquido();
}

// The discount limit date may not fall after the due date; an empty one passes.
void TPaginaDocumento::ConfereDataDesconto()
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TField *limite = j->CampoTitulo("DATA_DESCONTO");
    TField *vencimento = j->CampoTitulo("DATA_VENCIMENTO");
    // Only the days are compared, so a time of day stored in either field does not matter. With
    // the due date on the 10th, a limit on the 10th passes and one on the 11th is refused.
    if (limite->IsNull() || vencimento->IsNull() || vencimento->AsDateTime().date() >= limite->AsDateTime().date())
        return;
    MessageDlg(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do "
                              "Título!"),
               mtInformation, mbOK);
    // A title only shown still gets the warning, but its date is left untouched.
    if (j->TituloEmEdicao())
        limite->Clear();
    Foca(DBDateEdit4);
}

void TPaginaDocumento::DBEdit8Exit(TObject *)
{
    ConfereDataDesconto();
    Janela().Calcula_Valor_Liquido();
}

void TPaginaDocumento::dbEdtTaxaBoletoExit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (j->TituloEmEdicao() && ValorCampo("TAXA_BOLETO") != 0)
        j->Calcula_Valor_Liquido();
}

// Follows a change of the value. The costs are generated first, then fine and daily charge are
// worked out again from their percentages. Only a title being inserted goes on to have its totals
// and rates filled in.
void TPaginaDocumento::DBEdit7Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    j->GeraCustoTituloPagar();
    dbMultaPercExit(dbMultaPerc);
    dbMoraPercExit(dbMoraPerc);
    if (j->MainTable->State() != dsInsert)
        return;
    // Closing and opening again makes the query read its rates afresh; VALOR_CAMBIO and
    // COTACAO_HOJE are copied from it at the end.
    j->Q_Cotacao->Close();
    j->Q_Cotacao->Open();
    const double valor = ValorCampo("VALOR");
    const double q = j->ValorIndice(ValorCampo("CODIGO_INDICE"));
    // VALOR_TITULO is the converted amount for any currency but 1. With a value of 100 and a rate
    // of 5, another currency gives VALOR_TOTAL 100 and VALOR_TITULO 500, while currency 1
    // multiplies VALOR_TOTAL and leaves VALOR_TITULO at 100.
    if (ValorCampo("CODIGO_INDICE") != 1) {
        j->CampoTitulo("VALOR_TOTAL")->SetAsFloat(valor);
        j->CampoTitulo("VALOR_TITULO")->SetAsFloat(valor * q);
    } else {
        j->CampoTitulo("VALOR_TOTAL")->SetAsFloat(valor * q);
        j->CampoTitulo("VALOR_TITULO")->SetAsFloat(valor);
    }
    // The updated value takes the rate whatever the currency, while the open value below stays in
    // the currency of the title: 500 and 100 in the same example.
    j->CampoTitulo("VALOR_ATUALIZADO")->SetAsFloat(valor * q);
    j->CampoTitulo("VALOR_ABERTO")->SetAsFloat(valor);
    j->CampoTitulo("VALOR_CAMBIO")->SetValue(j->Q_Cotacao->FieldByName(QStringLiteral("VALOR_CAMBIO"))->Value());
    j->CampoTitulo("COTACAO_HOJE")->SetValue(j->Q_Cotacao->FieldByName(QStringLiteral("COTACAO_HOJE"))->Value());
}

// The original due date is only a default for the due date. It is copied when the due date is
// still empty, so a date already entered is not overwritten, and only when the due date edit can
// be used.
void TPaginaDocumento::DBDateEdit2Exit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TField *original = j->CampoTitulo("DATA_VENCIMENTO_ORIGINAL");
    TField *vencimento = j->CampoTitulo("DATA_VENCIMENTO");
    if (j->TituloEmEdicao() && DBDateEdit3->CanFocus() && vencimento->IsNull() && !original->IsNull())
        vencimento->SetValue(original->Value());
}

// An empty due date is refused. Abort leaves the handler, so the comparison with the discount
// limit runs only when there is a due date to compare with.
void TPaginaDocumento::DBDateEdit3Exit(TObject *)
{
    if (Janela().CampoTitulo("DATA_VENCIMENTO")->IsNull()) {
        MessageDlg(QStringLiteral("Atenção! Informe a data de vencimento! "), mtInformation, mbOK);
        Foca(DBDateEdit3);
        Abort();
    }
    ConfereDataDesconto();
}
