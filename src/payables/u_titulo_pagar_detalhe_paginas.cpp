// The detail window's other pages: cost distribution, favoured party, payment methods,
// payment history, occurrences, attachments, goods-receipt notes, and the pages that only
// list what happened to the title.
#include "payables/u_titulo_pagar_detalhe.h"

#include "core/u_funcoes_bd.h"
#include "payables/consulta_linha.h"
#include "payables/u_titulo_pagar_detalhe_pesquisa.h"
#include "platform/data/dbtables.h"
#include "platform/data/tdatabase.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"

#include <tuple>

namespace {

// The suppliers registered as favoured in an account of the title's supplier's entity.
const char *const kFavorecidos = "SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",\n"
                                 "       CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\",\n"
                                 "       CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\", F.CGC \"CNPJ\"\n"
                                 "  FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
                                 "  JOIN KORVA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\n"
                                 "  JOIN KORVA_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
                                 " WHERE F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";

// Finds the favoured supplier (F) through the account that links its entity to that of the title's
// supplier (F2). edtFavorecidoExit reads the columns by position: 1 is the name, 2 the document, 4
// and 9 the bank's code and name, 5 to 8 the agency and account with their digits, 10 the person
// type. A column added in the middle would shift what is written to the title. BANCO is an inner
// join, so an account whose bank is not registered there gives no row and the code is refused.
const char *const kFavorecido =
    "SELECT F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA,\n"
    "       CCE.DIGITO_AGENCIA, CCE.CONTA, CCE.DIGITO_CONTA, B.NOME NOME_BANCO,\n"
    "       CCE.TIPO_PESSOA_FAVORECIDO\n"
    "  FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
    "  JOIN KORVA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\n"
    "  JOIN KORVA_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
    "  JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO\n"
    " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FAVORECIDO AND F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";

// DescricaoTabelaRateio reads the same table with no other condition than the number, so whatever
// is picked from this list is found again when OK looks it up. A filter added to one of the two
// statements belongs in the other as well.
const char *const kTabelasRateio = "SELECT /*PRG #4044*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\"\n"
                                   "  FROM korva_ger.tabela_rateio";

// Without its own COMMIT: the window commits the step (see SpeedButton5Click).
const char *const kIncluiCustoTabela =
    "BEGIN korva_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(:p_id_tabela_rateio, "
    ":p_sequencial_titulo_pagar); END;";

} // namespace

// ---------------------------------------------------------------- cost distribution

void TPaginaDistribuicao::Monta()
{
    // Builds the page around queries that belong to the window: the page creates the data sources
    // and controls, then hooks itself to the query events, so that the buttons, the window's popup
    // menu and the dataset end in the same handlers.
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TabSheet2 = Pagina(j, j->PageControl1, "TabSheet2", QStringLiteral("Distribuição Financeira"));
    TabSheet2->SetPopupMenu(j->PopupMenu2);
    DS_Custo_Titulo_Pagar = Fonte(j, "DS_Custo_Titulo_Pagar", j->Q_Custo_Titulo_Pagar);
    DS_Total_Custo = Fonte(j, "DS_Total_Custo", j->Q_Total_Custo);
    DBGrid2 = Grade(j, TabSheet2, "DBGrid2", DS_Custo_Titulo_Pagar,
                    {{"VALOR", "Valor"}, {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo"}, {"DESCRICAO_EMPENHO", "Empenho"}});
    DBGrid2->SetBounds(8, 8, 800, 300);
    // The grid ends at 8 + 800 = 808, so this column starts at 820. x is set back to 820 after
    // each Quebra, because the next control must start in the column and not at the left of the
    // page.
    TFileira c{j, TabSheet2, 820, 8};
    b_adiciona = c.Botao("b_adiciona", QStringLiteral("A&diciona"), 80);
    c.Quebra();
    c.x = 820;
    b_modifica = c.Botao("b_modifica", QStringLiteral("M&odifica"), 80);
    c.Quebra();
    c.x = 820;
    b_exclui = c.Botao("b_exclui", QStringLiteral("E&xclui"), 80);
    c.Quebra(40);
    // Each tuple carries the address of the page's own pointer, so the loop both creates the text
    // and stores it in its member. The binding stays outside the loop because the three texts do
    // not share one data source.
    for (auto [texto, nome, alvo] :
         {std::tuple{"Valor Título", "DBText14", &DBText14}, std::tuple{"Distribuído", "DBText13", &DBText13},
          std::tuple{"A Distribuir", "DBText12", &DBText12}}) {
        c.x = 820;
        c.Rotulo(QString::fromUtf8(texto), 76);
        *alvo = c.Poe<TDBText>(nome, 90, 17);
        (*alvo)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c.Quebra(22);
    }
    // The title's value comes from the title itself, while the distributed and remaining amounts
    // come from the totals query. The first follows an edit of the title; the other two change
    // when the totals are read again.
    Liga(DBText14, j->DS_TituloPagar, "VALOR");
    Liga(DBText13, DS_Total_Custo, "VALOR_DISTRIBUIDO");
    Liga(DBText12, DS_Total_Custo, "A_DISTRIBUIR");
    // Button, double click and popup entry share one handler for each action, so a check put in
    // the handler holds for every way in that is bound here.
    b_adiciona->OnClick = [this](TObject *s) { b_adicionaClick(s); };
    b_modifica->OnClick = [this](TObject *s) { b_modificaClick(s); };
    b_exclui->OnClick = [this](TObject *s) { b_excluiClick(s); };
    DBGrid2->OnDblClick = [this](TObject *s) { b_modificaClick(s); };
    j->Adiciona1->OnClick = [this](TObject *s) { b_adicionaClick(s); };
    j->Modifica1->OnClick = [this](TObject *s) { b_modificaClick(s); };
    j->Exclui1->OnClick = [this](TObject *s) { b_excluiClick(s); };
    // These events are set while the page is built, so the query must be opened after this point:
    // an opening made earlier would pass without its AfterOpen reaching the page.
    TQuery *q = j->Q_Custo_Titulo_Pagar;
    q->AfterOpen = [this](TDataSet *d) { Q_Custo_Titulo_PagarAfterOpen(d); };
    q->AfterInsert = [this](TDataSet *d) { Q_Custo_Titulo_PagarAfterInsert(d); };
    q->BeforePost = [this](TDataSet *d) { Q_Custo_Titulo_PagarBeforePost(d); };
    q->AfterPost = [this](TDataSet *d) { Q_Custo_Titulo_PagarAfterPost(d); };
    q->BeforeDelete = [this](TDataSet *d) { Q_Custo_Titulo_PagarBeforeDelete(d); };
    // The totals are asked for on each move of the cursor, not just after a post, so
    // AbreTotaisCusto runs repeatedly while the user goes through the lines.
    q->AfterScroll = [this](TDataSet *) { AbreTotaisCusto(); };
    j->Q_Total_Custo->AfterOpen = [this](TDataSet *d) { Q_Total_CustoAfterOpen(d); };
    Panel12 = CriaControle<TPanel>(j, TabSheet2, "Panel12");
    Panel12->SetBounds(8, 320, 500, 30);
    TFileira t{j, Panel12, 4, 4};
    t.Rotulo(QStringLiteral("Tabela"), 40);
    Edit2 = t.Poe<TEdit>("Edit2", 60);
    SpeedButton4 = t.Botao("SpeedButton4");
    SpeedButton5 = t.Botao("SpeedButton5", QStringLiteral("OK"), 30);
    Label44 = t.Rotulo(QString(), 200, "Label44");
    SpeedButton4->OnClick = [this](TObject *s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](TObject *s) { SpeedButton5Click(s); };
    F3Pesquisa(Edit2, SpeedButton4);
}

// Picks a distribution table by search. A cancelled search gives a null value and leaves both the
// typed number and the shown description as they were.
void TPaginaDistribuicao::SpeedButton4Click(TObject *)
{
    Foca(Edit2);
    const QVariant tabela = Pesquisa5(kTabelasRateio, 1, 2, 1);
    if (tabela.isNull())
        return;
    Edit2->SetText(tabela.toString());
    // The question of the OK button names the chosen table.
    Label44->SetCaption(DescricaoTabelaRateio(tabela.toString()));
}

// Turns the typed number into the table's description, or an empty string when there is none to
// show. Blanks around the number are accepted (" 12 " reads as 12), but "12a" fails the conversion
// and no query is run. SpeedButton5Click takes an empty result as "table not found", so a table
// must have a description to be usable there.
QString TPaginaDistribuicao::DescricaoTabelaRateio(const QString &Tabela) const
{
    bool ok = false;
    const qlonglong numero = Tabela.trimmed().toLongLong(&ok);
    if (!ok)
        return QString();
    // value(0) instead of an index: with no row the vector is empty, and value then gives an
    // invalid QVariant where [0] would read out of range.
    return VarToStr(PrimeiraLinha(QStringLiteral("SELECT /*PRG #4044*/ DESCRICAO FROM korva_ger.tabela_rateio WHERE "
                                                 "ID_TABELA_RATEIO = :ID_TABELA_RATEIO"),
                                  {{QStringLiteral("ID_TABELA_RATEIO"), double(numero)}})
                        .value(0));
}

// Writes the chosen table's lines as costs of the title. The order matters: the right to insert is
// checked first, then a pending title is stored, because the database procedure gets just the
// title's key and works on what the database holds; after that the table is checked, the user
// confirms, and the procedure runs in a transaction ended here.
void TPaginaDistribuicao::SpeedButton5Click(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    // The table's lines are new cost lines: without the right to insert, none is written and
    // the title is not stored for them.
    if (RecusaSemDireitoAgora(j->siLang_F_DetailGrid2, kIdsSemIncluir))
        return;
    TField *valor = j->CampoTitulo("VALOR");
    // The title is stored when it is new, when its value differs from the stored one, or when it
    // is being edited and has no DATA_BAIXA. For example, a title with DATA_BAIXA filled and its
    // value changed from 100 to 120 is stored, but the same title with the value still at 100 is
    // not.
    const bool salva = j->MainTable->State() == dsInsert || valor->Value() != valor->OldValue() ||
        (j->MainTable->State() == dsEdit && j->CampoTitulo("DATA_BAIXA")->IsNull());
    if (salva) {
        // Grava ends the edit, so Edit puts the title back in edit state and the user can go on
        // changing it after the cost lines are in.
        j->Grava();
        j->MainTable->Edit();
    }
    const QString texto = Edit2->Text().trimmed();
    if (texto.isEmpty())
        return;
    bool ok = false;
    // Unreadable text and an unknown number share one refusal: "12a" leaves ok false and skips the
    // query, while a number without a table runs it and finds no row. Past the refusal the name is
    // not empty, which also proves that ok was true and that tabela holds the number.
    const qlonglong tabela = texto.toLongLong(&ok);
    const QString nome = ok ? DescricaoTabelaRateio(texto) : QString();
    if (nome.isEmpty())
        Recusa(QStringLiteral("Tabela de rateio %1 não encontrada!").arg(texto), mtWarning);
    // The number may have been typed instead of searched for, in which case the label still shows
    // an earlier table or nothing.
    Label44->SetCaption(nome);
    if (MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + nome +
                       QStringLiteral("?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    // The title was stored just before: what this commit ends is the step's own cost lines.
    TDatabase *db = j->MainTable->Database();
    // The parameter names must match the placeholders of kIncluiCustoTabela. The title's key is
    // read here, after the storing above, so that a title just inserted is passed with the key it
    // was stored under.
    TParams p;
    p.CreateParam(ftFloat, QStringLiteral("p_id_tabela_rateio"))->SetValue(double(tabela));
    p.CreateParam(ftFloat, QStringLiteral("p_sequencial_titulo_pagar"))
        ->SetValue(j->CampoTitulo("SEQUENCIAL_TITULO_PAGAR")->Value());
    // A transaction is started when none is open; one already open is joined. Either way the
    // Commit or Rollback below ends it.
    if (!db->InTransaction())
        db->StartTransaction();
    try {
        db->Execute(QString::fromUtf8(kIncluiCustoTabela), &p);
        db->Commit();
    } catch (...) {
        // A failing Rollback is swallowed on purpose: if its exception escaped, it would take the
        // place of the error that made the step fail, which is the one the user needs and the one
        // rethrown below.
        try {
            db->Rollback();
        } catch (...) {}
        throw;
    }
    // The procedure wrote its lines past the dataset, so the grid does not know them until the
    // query is opened again. The opening also fires the query's AfterOpen.
    j->AbreComChave(j->Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR");
}

// ---------------------------------------------------------------- favoured party

void TPaginaFavorecido::Monta()
{
    // Everything here is bound to the title's own dataset. The user edits just the favoured
    // party's code; the name, document, bank, agency and account are fields of the title that
    // edtFavorecidoExit fills.
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TDataSource *ds = j->DS_TituloPagar;
    tbFavorecido = Pagina(j, j->PageControl1, "tbFavorecido", QStringLiteral("Favorecido"));
    TFileira f{j, tbFavorecido};
    f.Rotulo(QStringLiteral("Favorecido"), 70);
    // Liga hands back the control it binds, which lets creation, binding and the storing of the
    // pointer stand in one statement.
    edtFavorecido = Liga(f.Poe<TDBEdit>("edtFavorecido", 70), ds, "CODIGO_FAVORECIDO");
    btnFavorecido = f.Botao("btnFavorecido");
    f.Quebra();
    f.Rotulo(QStringLiteral("Razão Social"), 70);
    // The favoured party's name and bank with all the characters they may have.
    txtFavorecido = Liga(f.Poe<TDBText>("txtFavorecido", 420), ds, "RAZAO_FAVORECIDO");
    lblCNPJ = f.Rotulo(QStringLiteral("CNPJ"), 40, "lblCNPJ");
    txtCNPJ = Liga(f.Poe<TDBText>("txtCNPJ", 140), ds, "CGC_FAVORECIDO");
    f.Quebra();
    f.Rotulo(QStringLiteral("Banco"), 70);
    txtBanco = Liga(f.Poe<TDBText>("txtBanco", 480), ds, "CODIGO_BANCO_FAV");
    f.Rotulo(QStringLiteral("Agência"), 50);
    txtAgencia = Liga(f.Poe<TDBText>("txtAgencia", 80), ds, "CODIGO_AGENCIA_FAV");
    f.Rotulo(QStringLiteral("Conta"), 40);
    txtConta = Liga(f.Poe<TDBText>("txtConta", 100), ds, "CONTA_CORRENTE_FAV");
    edtFavorecido->OnExit = [this](TObject *s) { edtFavorecidoExit(s); };
    btnFavorecido->OnClick = [this](TObject *s) { btnFavorecidoClick(s); };
    F3Pesquisa(edtFavorecido, btnFavorecido, true);
}

// Searches for a favoured party among the accounts of the title's supplier. Without a supplier the
// list would have nothing to select by, so an empty or blank code is refused before the search
// opens.
void TPaginaFavorecido::btnFavorecidoClick(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    const QVariant fornecedor = j->CampoTitulo("CODIGO_FORNECEDOR")->Value();
    if (fornecedor.isNull() || fornecedor.toString().trimmed().isEmpty())
        Recusa(QStringLiteral("Informe o Fornecedor!"), mtError);
    Foca(edtFavorecido);
    TParams p;
    p.CreateParam(ftFloat, QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(fornecedor);
    // EscreveEscolha tells whether the choice was written to the title. If it was, the exit
    // handler is called directly, since the name and bank have to be filled now and not when the
    // user happens to leave the edit.
    if (j->EscreveEscolha(edtFavorecido, "CODIGO_FAVORECIDO", Pesquisa5(kFavorecidos, 1, 2, 3, &p)))
        edtFavorecidoExit(edtFavorecido);
}

// Looks up the typed favoured party and copies its name and account to the title. A code of zero
// ends the method at once: no query, no message, and the other favoured fields stay as they are.
void TPaginaFavorecido::edtFavorecidoExit(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (j->CampoTitulo("CODIGO_FAVORECIDO")->AsFloat() == 0)
        return;
    // Asked once, before the query, because it decides both branches: the title's fields may be
    // written just while the title is being edited, whether to clear them or to fill them.
    const bool edita = j->TituloEmEdicao();
    // Both codes are needed: the same favoured party may hold accounts under several suppliers,
    // and the one wanted is that of this title's supplier.
    const QVector<QVariant> f =
        PrimeiraLinha(QString::fromUtf8(kFavorecido),
                      {{QStringLiteral("CODIGO_FAVORECIDO"), j->CampoTitulo("CODIGO_FAVORECIDO")->AsFloat()},
                       {QStringLiteral("CODIGO_FORNECEDOR"), j->CampoTitulo("CODIGO_FORNECEDOR")->Value()}});
    // The shown name and account are cleared before the refusal, so those of an earlier party do
    // not stay beside a code that was not found. The code below relies on Recusa not returning:
    // with no row, f[10] would be out of range.
    if (f.isEmpty()) {
        if (edita)
            for (const char *c :
                 {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "CODIGO_BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
                j->CampoTitulo(c)->Clear();
        Recusa(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), mtWarning);
    }
    const QString tipo = VarToStr(f[10]);
    // A title only shown keeps its stored favoured party.
    if (edita) {
        // Joins a number and its digit, or a code and its name, for display: agency 1234 with
        // digit 5 becomes "1234-5".
        const auto par = [](const QVariant &a, const QVariant &b) {
            return VarToStr(a) + QLatin1Char('-') + VarToStr(b);
        };
        j->CampoTitulo("RAZAO_FAVORECIDO")->SetValue(f[1]);
        j->CampoTitulo("CGC_FAVORECIDO")->SetValue(f[2]);
        // The list names the bank and its name CODIGO_BANCO_FAV.
        j->CampoTitulo("CODIGO_BANCO_FAV")->SetAsString(par(f[4], f[9]));
        j->CampoTitulo("CODIGO_AGENCIA_FAV")->SetAsString(par(f[5], f[6]));
        j->CampoTitulo("CONTA_CORRENTE_FAV")->SetAsString(par(f[7], f[8]));
        // The same account again, now in separate parts. For agency 1234 with digit 5,
        // CODIGO_AGENCIA_FAV holds the joined "1234-5" above, while AGENCIA_FAVORECIDO_CCE gets
        // 1234 and DIGITO_AGENCIA_CCE gets 5. A change to one group has to be made in the other
        // too, or the page shows an account other than the one in these fields.
        j->CampoTitulo("CODIGO_BANCO_FAVORECIDO_CCE")->SetValue(f[4]);
        j->CampoTitulo("TIPO_PESSOA_FAVORECIDO_CCE")->SetAsString(tipo);
        j->CampoTitulo("AGENCIA_FAVORECIDO_CCE")->SetValue(f[5]);
        j->CampoTitulo("DIGITO_AGENCIA_CCE")->SetValue(f[6]);
        j->CampoTitulo("CONTA_FAVORECIDO_CCE")->SetValue(f[7]);
        j->CampoTitulo("DIGITO_CONTA_FAVORECIDO_CCE")->SetValue(f[8]);
    }
    // Outside the edit check because it touches the label and the mask and no field of the title,
    // so a title that is only shown gets the right ones as well.
    MostraDocumentoFavorecido(tipo);
}

// Chooses the document's label and mask by person type. "J" gives CNPJ; every other value, an
// empty one included, gives CPF.
void TPaginaFavorecido::MostraDocumentoFavorecido(const QString &TipoPessoa)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    lblCNPJ->SetCaption(TipoPessoa == u"J" ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    // Q_Aux is the window's query and may still be open from the previous party. It is closed
    // before the parameter changes and opened again, so that MASCARA is the mask of this type and
    // not of the last one.
    j->Q_Aux->Close();
    j->Q_Aux->ParamByName(QStringLiteral("TIPO_ENTIDADE"))->SetAsString(TipoPessoa);
    j->Q_Aux->Open();
    // The mask only shows the stored document: the field keeps its digits.
    txtCNPJ->SetEditMask(j->Q_Aux->FieldByName(QStringLiteral("MASCARA"))->AsString());
}

// ---------------------------------------------------------------- payment methods

void TPaginaModalidade::Monta()
{
    // Lays out the page and nothing more: the three buttons are created here, but their clicks are
    // not assigned in this method.
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TDataSource *ds = j->DS_TituloPagar;
    TabSheet4 = Pagina(j, j->PageControl1, "TabSheet4", QStringLiteral("Modalidade Pagamento"));
    TFileira m{j, TabSheet4};
    m.Rotulo(QStringLiteral("Valor Carteira"), 80);
    DBText17 = Liga(m.Poe<TDBText>("DBText17", 100), ds, "VALOR_CARTEIRA");
    m.Quebra();
    // Two columns carry the same caption "Dígito", so their place is what tells them apart: the
    // first follows the agency and the second follows the account. Keep each one beside its number
    // when columns are moved.
    DBGrid3 = Grade(j, TabSheet4, "DBGrid3", Fonte(j, "DS_Titulo_Modalidade", j->Q_Titulo_Modalidade),
                    {{"CODIGO_BANCO_MODALIDADE", "Banco"},
                     {"MODALIDADE_PAGAMENTO", "Modalidade"},
                     {"DESCRICAO_MODALIDADE", "Descrição"},
                     {"VALOR", "Valor"},
                     {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
                     {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor"},
                     {"DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
                     {"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor"},
                     {"DIGITO_CONTA_FORNECEDOR", "Dígito"}});
    // The grid as wide as the page leaves beside a column of buttons.
    DBGrid3->SetBounds(8, 34, 896, 300);
    // The grid ends at 8 + 896 = 904; the buttons start at 912 and end at 912 + 84 = 996, the same
    // right edge that the 988 wide grids of the other pages reach from 8.
    TFileira mb{j, TabSheet4, 912, 34};
    SpeedButton1 = mb.Botao("SpeedButton1", QStringLiteral("Ad&iciona"), 84);
    mb.Quebra(30);
    mb.x = 912;
    SpeedButton2 = mb.Botao("SpeedButton2", QStringLiteral("&Modifica"), 84);
    mb.Quebra(30);
    mb.x = 912;
    SpeedButton3 = mb.Botao("SpeedButton3", QStringLiteral("Excl&ui"), 84);
}

// ---------------------------------------------------------------- payment history

void TPaginaHistorico::Monta()
{
    // Builds the payments grid and, below it, a row of panels with the totals in national and
    // foreign currency. The values come from three sources: the title, the summary (DS_Resumo) and
    // the payments query itself. The panels' final widths and the visible rows are settled later
    // by MostraPaineisMoeda and CaptionsMoeda.
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TDataSource *ds = j->DS_TituloPagar;
    TabSheet3 = Pagina(j, j->PageControl1, "TabSheet3", QStringLiteral("Histórico Pagamento"));
    DBGrid1 = Grade(j, TabSheet3, "DBGrid1", j->DSQ_Baixa,
                    {{"CONCILIADO", "Conc."},
                     {"DATA", "Data"},
                     {"CODIGO_TIPO_BAIXA", "Tipo"},
                     {"CIFRA", "Moeda"},
                     {"VALOR_BRUTO", "Bruto"},
                     {"ACRESCIMOS", "Acréscimos"},
                     {"DESCONTOS", "Descontos"},
                     {"VALOR_LIQUIDO", "Líquido"},
                     {"VALOR_COTACAO", "Cotação"},
                     {"CODIGO_BANCO", "Banco"},
                     {"CODIGO_AGENCIA", "Agência"},
                     {"NUMERO_CONTA", "Conta"},
                     {"SITUACAO", "Situação"},
                     {"DOCUMENTO", "Documento"},
                     {"OBSERVACAO", "Observações"},
                     {"USUARIO", "Usuário"},
                     {"DATA_CRIACAO", "Data Criação"},
                     {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem"}});
    // The grid and the totals below it fit the page.
    DBGrid1->SetBounds(8, 8, 988, 236);
    Panel3 = CriaControle<TPanel>(j, TabSheet3, "Panel3");
    Panel3->SetBounds(8, 248, 988, 130);
    pLegenda = CriaControle<TPanel>(j, Panel3, "pLegenda");
    pLegenda->SetBounds(0, 0, 100, 130);
    TFileira lg{j, pLegenda, 4, 4};
    lg.Rotulo(QStringLiteral("Legenda"), 80);
    lg.Quebra(20);
    lg.Rotulo(QStringLiteral("Liquidação"), 80, "lbLiquidacao");
    lg.Quebra(20);
    // Drawn as the grid draws a reversal.
    lg.Rotulo(QStringLiteral("Estorno"), 80, "lbEstorno")->SetFontColor(clRed);
    pMoedaNacional = CriaControle<TPanel>(j, Panel3, "pMoedaNacional");
    // As built, this panel covers 100 to 708 and so overlaps the quotation panel, which starts at
    // 510. MostraPaineisMoeda resolves it, either hiding the foreign panels or narrowing this one.
    pMoedaNacional->SetBounds(100, 0, 608, 130);
    TFileira mn{j, pMoedaNacional, 4, 4};
    // The panel holds seven rows of 18 from a start of 4, and 4 + 7 * 18 = 130 is exactly its
    // height. One more row would be cut off unless the panel grows.
    lbMoedaNacional = mn.Rotulo(QStringLiteral("Moeda Nacional"), 200, "lbMoedaNacional");
    mn.Quebra(18);
    mn.Rotulo(QStringLiteral("Original"), 140);
    DBText8 = Liga(mn.Poe<TDBText>("DBText8", 100, 17), ds, "VALOR_TITULO");
    mn.Quebra(18);
    mn.Rotulo(QStringLiteral("Atualizado"), 140);
    DBText9 = Liga(mn.Poe<TDBText>("DBText9", 100, 17), ds, "VALOR_ATUALIZADO");
    mn.Quebra(18);
    LbNacional = mn.Rotulo(QStringLiteral("Liquidado"), 140, "LbNacional");
    DBText10 = Liga(mn.Poe<TDBText>("DBText10", 100, 17), j->DS_Resumo, "VALOR_LIQUIDADO_N");
    mn.Quebra(18);
    // The foreign rows are created with the same caption as the national one; CaptionsMoeda adds
    // the currency symbol that tells them apart, or hides them.
    LbEstrangeira1 = mn.Rotulo(QStringLiteral("Liquidado"), 140, "LbEstrangeira1");
    DBText27 = Liga(mn.Poe<TDBText>("DBText27", 100, 17), j->DS_Resumo, "VALOR_LIQUIDADO1_E");
    mn.Quebra(18);
    LbEstrangeira2 = mn.Rotulo(QStringLiteral("Liquidado"), 140, "LbEstrangeira2");
    DBText15 = Liga(mn.Poe<TDBText>("DBText15", 100, 17), j->DS_Resumo, "VALOR_LIQUIDADO2_E");
    mn.Quebra(18);
    Label42 = mn.Rotulo(QStringLiteral("Em Aberto"), 140, "Label42");
    DBText11 = Liga(mn.Poe<TDBText>("DBText11", 100, 17), j->DSQ_Baixa, "VALOR_ABERTO");
    pCotacao = CriaControle<TPanel>(j, Panel3, "pCotacao");
    pCotacao->SetBounds(510, 0, 200, 130);
    TFileira ct{j, pCotacao, 4, 4};
    // The quotation and foreign panels start at 4 and step by 18 like the national one, so their
    // rows line up with it: the title's own rate stands beside "Original", and today's rate beside
    // "Atualizado" and "Liquidado". A changed step in one panel breaks that reading across.
    ct.Rotulo(QStringLiteral("Cotação"), 80);
    ct.Quebra(18);
    DBText30 = Liga(ct.Poe<TDBText>("DBText30", 100, 17), ds, "VALOR_CAMBIO");
    ct.Quebra(18);
    DBText31 = Liga(ct.Poe<TDBText>("DBText31", 100, 17), ds, "COTACAO_HOJE");
    ct.Quebra(18);
    DBText35 = Liga(ct.Poe<TDBText>("DBText35", 100, 17), ds, "COTACAO_HOJE");
    pMoedaEstrangeira = CriaControle<TPanel>(j, Panel3, "pMoedaEstrangeira");
    pMoedaEstrangeira->SetBounds(710, 0, 200, 130);
    TFileira me{j, pMoedaEstrangeira, 4, 4};
    lbMoedaEstrangeira = me.Rotulo(QStringLiteral("U$"), 80, "lbMoedaEstrangeira");
    me.Quebra(18);
    DBText36 = Liga(me.Poe<TDBText>("DBText36", 100, 17), ds, "VALOR_TOTAL");
    me.Quebra(18);
    DBText37 = Liga(me.Poe<TDBText>("DBText37", 100, 17), ds, "VALOR_ATUALIZADO_DOLAR");
    DBText42 = Liga(me.Poe<TDBText>("DBText42", 80, 17), ds, "VALOR_ATUALIZADO_DOLAR");
    me.Quebra(18);
    DBText38 = Liga(me.Poe<TDBText>("DBText38", 100, 17), ds, "VALOR_LIQUIDO_DOLAR");
    me.Quebra(18);
    // Fifth row of this panel, level with LbEstrangeira1; DBText43 below is level with
    // LbEstrangeira2. That is why CaptionsMoeda shows and hides them together with those labels.
    DBText41 = Liga(me.Poe<TDBText>("DBText41", 100, 17), ds, "VALOR_LIQUIDO_DOLAR");
    me.Quebra(18);
    DBText43 = Liga(me.Poe<TDBText>("DBText43", 100, 17), ds, "VALOR_LIQUIDO_DOLAR");
    Panel11 = CriaControle<TPanel>(j, Panel3, "Panel11");
    Panel11->SetBounds(910, 0, 78, 130);
    TFileira pi{j, Panel11, 4, 4};
    b_imprimir = pi.Botao("b_imprimir", QStringLiteral("Im&prime"), 70);
    b_imprimir->SetHint(QStringLiteral("Imprime Histórico Pagamento"));
}

// Lays the panels side by side for the title's currency. With a foreign one the widths add up as
// 100 + 409 = 509, + 200 = 709, + 200 = 909, just short of the print panel at 910. With the
// national one its panel gets the full 608 and the other two are hidden, so their bounds need no
// change. Heights are kept as they are.
void TPaginaHistorico::MostraPaineisMoeda(bool Estrangeira)
{
    pLegenda->SetVisible(true);
    pMoedaNacional->SetVisible(true);
    pCotacao->SetVisible(Estrangeira);
    pMoedaEstrangeira->SetVisible(Estrangeira);
    pLegenda->SetBounds(0, 0, 100, pLegenda->Height());
    pMoedaNacional->SetBounds(100, 0, Estrangeira ? 409 : 608, pMoedaNacional->Height());
    if (Estrangeira) {
        pCotacao->SetBounds(509, 0, 200, pCotacao->Height());
        pMoedaEstrangeira->SetBounds(709, 0, 200, pMoedaEstrangeira->Height());
    }
}

// Sets the currency symbols on the totals and decides which foreign rows are shown and where "Em
// Aberto" stands. Most symbols are appended to the caption already there, so this has to run once
// for a built page: a second run would append them again. The title must be open, since its key,
// currency and symbol are read from it.
void TPaginaHistorico::CaptionsMoeda()
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    // value() tolerates a missing configuration row and leaves both currencies as empty strings.
    const QVector<QVariant> config =
        PrimeiraLinha(QStringLiteral("SELECT MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1 FROM KORVA.CONFIG_KORVA"));
    FMoedaNacional = config.value(0).toString();
    FMoedaEstrangeira1 = config.value(1).toString();
    const QVector<QVariant> r =
        PrimeiraLinha(SqlDetalhe(QStringLiteral("Cifras")), {{QStringLiteral("sequencial_titulo_pagar"), j->Chave()}});
    // Appends to the caption instead of replacing it: "Liquidado" with the symbol U$ becomes
    // "Liquidado (U$) ".
    const auto acrescenta = [](TLabel *l, const QVariant &cifra) {
        l->SetCaption(l->Caption() + QStringLiteral(" (") + cifra.toString() + QStringLiteral(") "));
    };
    // The "Em Aberto" row takes the place of the first foreign row when none is shown.
    const auto sobeEmAberto = [this](bool Sobe) {
        // The position is worked out from the two foreign labels and not from where the row stands
        // now, so repeated calls do not make it drift. With rows at 76 and 94, it goes to 76 when
        // moved up and to 94 + 18 = 112 otherwise.
        const int y = Sobe ? LbEstrangeira1->Top() : LbEstrangeira2->Top() + 18;
        Label42->SetBounds(Label42->Left(), y, Label42->Width(), Label42->Height());
        DBText11->SetBounds(DBText11->Left(), y, DBText11->Width(), DBText11->Height());
    };
    // A value is shown only with its caption.
    if (r.isEmpty()) {
        // The casts give the braced list a single element type; labels and texts mixed without
        // them would not compile.
        for (TControl *c : {static_cast<TControl *>(LbEstrangeira1), static_cast<TControl *>(DBText27),
                            static_cast<TControl *>(DBText41), static_cast<TControl *>(LbEstrangeira2),
                            static_cast<TControl *>(DBText15)})
            c->SetVisible(false);
        sobeEmAberto(true);
        return;
    }
    // The row is read by position, so the order of the columns in the "Cifras" statement is fixed
    // by this line. The references point into r, which lives until the method ends.
    const QVariant &nacional = r[0], &estrangeira1 = r[1], &conta = r[2], &inter1 = r[3], &inter2 = r[4];
    acrescenta(lbMoedaNacional, nacional);
    // SetCaption replaces the caption built with the page. For a title in foreign currency the
    // symbol is replaced once more below by the one CifraMoeda finds for the title's index.
    lbMoedaEstrangeira->SetCaption(j->MainTable->FieldByName(QStringLiteral("CIFRA"))->AsString());
    const QVariant indice = j->MainTable->FieldByName(QStringLiteral("CODIGO_INDICE"))->Value();
    // The title's currency index is compared as text with the configured national currency, since
    // the latter was kept as a string.
    const bool estrangeira = indice.toString() != FMoedaNacional;
    MostraPaineisMoeda(estrangeira);
    if (estrangeira)
        lbMoedaEstrangeira->SetCaption(j->CifraMoeda(indice.toDouble()));
    const bool semInter = inter1.isNull() && inter2.isNull();
    // First of three cases. No foreign symbol, a count of zero and no intermediate symbols mean
    // there is nothing foreign to show: both rows go and "Em Aberto" moves up into the first one's
    // place.
    if (estrangeira1.isNull() && conta.toInt() == 0 && semInter) {
        for (TControl *c :
             {static_cast<TControl *>(LbEstrangeira1), static_cast<TControl *>(LbEstrangeira2),
              static_cast<TControl *>(DBText27), static_cast<TControl *>(DBText41), static_cast<TControl *>(DBText15)})
            c->SetVisible(false);
        sobeEmAberto(true);
    } else if (conta.toInt() != 1 && semInter) {
        // One foreign currency, taken from estrangeira1, for example a symbol there with conta at
        // 2 and both intermediate symbols null. Just the first foreign row is shown, and "Em
        // Aberto" stays in its lowest place.
        acrescenta(LbEstrangeira1, estrangeira1);
        LbEstrangeira1->SetVisible(true);
        DBText27->SetVisible(true);
        LbEstrangeira2->SetVisible(false);
        DBText15->SetVisible(false);
        sobeEmAberto(false);
    } else {
        acrescenta(lbMoedaEstrangeira, inter1);
        // Shows a label and its two values together, or hides all three when the row has no
        // symbol, so that no amount stands without its currency.
        const auto linha = [&](TLabel *l, TDBText *a, TDBText *b, const QVariant &cifra) {
            if (!cifra.isNull())
                acrescenta(l, cifra);
            for (TControl *c : {static_cast<TControl *>(l), static_cast<TControl *>(a), static_cast<TControl *>(b)})
                c->SetVisible(!cifra.isNull());
        };
        linha(LbEstrangeira1, DBText27, DBText41, inter1);
        linha(LbEstrangeira2, DBText15, DBText43, inter2);
        // This case is also reached with conta at 1 and no intermediate symbol. Both rows were
        // then hidden just above, so "Em Aberto" moves up; with at least one symbol it stays below
        // the second row.
        sobeEmAberto(semInter);
    }
}

// ---------------------------------------------------------------- the other pages

void TPaginaOcorrencias::Monta()
{
    // Builds the grid and the two buttons. What the buttons do, and the checks before a post or a
    // delete in this query, are in TOcorrenciasTitulo, which the window binds.
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TabSheet5 = Pagina(j, j->PageControl1, "TabSheet5", QStringLiteral("Ocorrências"));
    DBGrid4 = Grade(j, TabSheet5, "DBGrid4", Fonte(j, "DS_HistoricoOcorrencia", j->Q_HistoricoOcorrencia),
                    {{"ID_HISTORICO_OCORRENCIA", "Id"},
                     {"DATA", "Data"},
                     {"USUARIO", "Usuário"},
                     {"ID_OCORRENCIA_PAGAR", "Ocorrência"},
                     {"DESCRICAO_OCORRENCIA", "Descrição"},
                     {"COMPLEMENTO", "Complemento"},
                     {"OBSERVACAO_MOSTRAR", "Observação"}});
    DBGrid4->SetBounds(8, 8, 800, 300);
    TFileira oc{j, TabSheet5, 820, 8};
    b_add_ocorrencia = oc.Botao("b_add_ocorrencia", QStringLiteral("Adiciona"), 80);
    // No Quebra between these two: side by side they take 160 from 820, which still fits before
    // the right edge at 996.
    b_del_ocorrencia = oc.Botao("b_del_ocorrencia", QStringLiteral("Exclui"), 80);
}

void TPaginaAnexos::Monta()
{
    // The attachments page is layout alone; the grid lists each attachment's description and file
    // name from the window's query.
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    tabAnexos = Pagina(j, j->PageControl1, "tabAnexos", QStringLiteral("Anexos"));
    cxGridAnexos = Grade(j, tabAnexos, "cxGridAnexos", Fonte(j, "DS_TituloPagarAnexos", j->Q_TituloPagarAnexos),
                         {{"DESCRICAO", "Descrição"}, {"NOME_ARQUIVO", "Arquivo"}});
    cxGridAnexos->SetBounds(8, 8, 800, 300);
    // The buttons one under another beside the grid: a row of three would pass the page's edge.
    TFileira an{j, tabAnexos, 820, 8};
    B_AdicionaAnexos = an.Botao("B_AdicionaAnexos", QStringLiteral("&Adiciona"), 80);
    an.Quebra(30);
    an.x = 820;
    B_ExcluiAnexos = an.Botao("B_ExcluiAnexos", QStringLiteral("E&xclui"), 80);
    an.Quebra(30);
    an.x = 820;
    B_ModificaAnexos = an.Botao("B_ModificaAnexos", QStringLiteral("&Modifica"), 80);
}

void TPaginaNotaEntrada::Monta()
{
    // Three blocks stacked with gaps of 4: the notes from 8 to 140, the "Tipo Baixa" group from
    // 144 to 330 and the totals from 334 to 374. Making one taller means moving those below it.
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TabSheet6 = Pagina(j, j->PageControl1, "TabSheet6", QStringLiteral("Nota Entrada"));
    gbNotaEntrada = CriaControle<TGroupBox>(j, TabSheet6, "gbNotaEntrada");
    gbNotaEntrada->SetCaption(QStringLiteral("Nota Entrada"));
    gbNotaEntrada->SetBounds(8, 8, 988, 132);
    cxGrid2 = Grade(j, gbNotaEntrada, "cxGrid2", Fonte(j, "DS_NotaEntrada", j->Q_NotaEntrada),
                    {{"NOTA_ENTRADA", "Nota Entrada"},
                     {"ESPECIE", "Espécie"},
                     {"SERIE", "Série"},
                     {"DATA_ENTRADA", "Data Entrada"},
                     {"DATA_EMISSAO", "Data Emissão"},
                     {"DESC_CATEGORIA", "Categoria"},
                     {"VALOR_TOTAL", "Valor Total"},
                     {"VALOR_PAGO", "Valor Pago"},
                     {"ADIANTAMENTO", "Valor Adiantamento"},
                     {"ORDEM_COMPRA", "Ordem Compra"}});
    // Bounds inside a group box count from the group's corner, and the top 18 are left for its
    // caption. The grid ends at 4 + 880 = 884, which leaves room for the buttons at 890.
    cxGrid2->SetBounds(4, 18, 880, 108);
    // The buttons one under the other beside the grid, inside the group.
    TFileira ne{j, gbNotaEntrada, 890, 18};
    SpeedButton6 = ne.Botao("SpeedButton6", QStringLiteral("&Vencimentos"), 90);
    ne.Quebra();
    ne.x = 890;
    B_AnexosNotaEntrada = ne.Botao("B_AnexosNotaEntrada", QStringLiteral(" &Anexos"), 90);
    gbTipoBaixa = CriaControle<TGroupBox>(j, TabSheet6, "gbTipoBaixa");
    gbTipoBaixa->SetCaption(QStringLiteral("Tipo Baixa"));
    gbTipoBaixa->SetBounds(8, 144, 988, 186);
    cxGrid1 = Grade(j, gbTipoBaixa, "cxGrid1", Fonte(j, "DS_TipoBaixa", j->Q_TipoBaixa),
                    {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                     {"NUMERO_TITULO", "Número"},
                     {"RAZAO_SOCIAL", "Fornecedor"},
                     {"DATA_BAIXA", "Data Baixa"},
                     {"VALOR_PAGO", "Valor Pago"}});
    cxGrid1->SetBounds(4, 18, 980, 162);
    p_Total = CriaControle<TPanel>(j, TabSheet6, "p_Total");
    p_Total->SetBounds(8, 334, 988, 40);
    TFileira pt{j, p_Total, 4, 8};
    pt.Rotulo(QStringLiteral("Valor Título"), 70);
    // The totals' texts are not kept in members: the window is given as their owner, and after the
    // binding they follow Ds_Total without further code.
    Liga(pt.Poe<TDBText>("DBText_VALOR_ADIANTAMENTO", 90), j->Ds_Total, "VALOR_ADIANTAMENTO");
    pt.Rotulo(QStringLiteral("Compensado"), 70);
    Liga(pt.Poe<TDBText>("DBText_T_COMPENSADO", 90), j->Ds_Total, "T_COMPENSADO");
    pt.Rotulo(QStringLiteral("Ressarcido"), 70);
    // The field name has a single S where the caption has two. It must stay spelled as the query
    // names the column.
    Liga(pt.Poe<TDBText>("DBText_T_RESARCIDO", 90), j->Ds_Total, "T_RESARCIDO");
    pt.Rotulo(QStringLiteral("Saldo"), 40);
    Liga(pt.Poe<TDBText>("DBText_SALDO", 90), j->Ds_Total, "SALDO");
}

void TPaginaCancelamentoPagFor::Monta()
{
    // A read-only kind of page: one grid over the full width, with no buttons and no handlers set
    // here.
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TabSheet7 = Pagina(j, j->PageControl1, "TabSheet7", QStringLiteral("Histórico Cancelamento PagFor"));
    DBGrid6 =
        Grade(j, TabSheet7, "DBGrid6", Fonte(j, "DTS_HistoricoCancelamentoPagFor", j->Q_HistoricoCancelamentoPagFor),
              {{"SEQUENCIAL_PAGAMENTO", "Chave"},
               {"NUMERO_PAGAMENTO", "Número Pagamento"},
               {"DATA_PAGAMENTO", "Data Pagamento"},
               {"MODALIDADE_PAGAMENTO", "Modalidade"},
               {"RETORNO", "Retorno"},
               {"DATA_BAIXA", "Data Baixa"},
               {"USUARIO_CANCELAMENTO", "Usuário"},
               {"DATA_CANCELAMENTO", "Data"}});
    DBGrid6->SetBounds(8, 8, 988, 366);
}

void TPaginaConversao::Monta()
{
    // The destination source is made before anything else because the header texts and the
    // destination grid share it. The header therefore shows the conversion's number, date and
    // value from the grid's current row.
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    tbs_Conversao = Pagina(j, j->PageControl1, "tbs_Conversao", QStringLiteral("Conversão"));
    TDataSource *destino = Fonte(j, "ds_ConversaoDestino", j->Q_ConversaoDestino);
    // The conversion's own number, date and value, as the destination rows carry them.
    TFileira h{j, tbs_Conversao, 8, 6};
    h.Rotulo(QStringLiteral("Conversão"), 60);
    DBTextConversao = h.Poe<TDBText>("DBTextConversao", 80, 17);
    DBTextConversao->SetDataSource(destino);
    // The field name carries an accent and must match the column's alias exactly, so it is given
    // as a Unicode literal directly to the control.
    DBTextConversao->SetDataField(QStringLiteral("Conversão"));
    h.Rotulo(QStringLiteral("Data"), 30);
    DBTextDataConversao = Liga(h.Poe<TDBText>("DBTextDataConversao", 80, 17), destino, "Data");
    h.Rotulo(QStringLiteral("Valor"), 35);
    DBTextValorConversao = Liga(h.Poe<TDBText>("DBTextValorConversao", 100, 17), destino, "Valor");
    // Both grids show the same columns, so the origin and destination queries must each return
    // these names, accents and spaces included. The named list keeps its array alive to the end of
    // the method, which lets both calls use it.
    const std::initializer_list<std::pair<const char *, const char *>> lado = {{"Local", "Local"},
                                                                               {"Empresa", "Empresa"},
                                                                               {"Chave", "Chave"},
                                                                               {"Esp", "Esp"},
                                                                               {"Número Título", "Número Título"},
                                                                               {"Emissão", "Emissão"},
                                                                               {"Vencimento", "Vencimento"},
                                                                               {"Valor", "Valor"}};
    gb_Origem = CriaControle<TGroupBox>(j, tbs_Conversao, "gb_Origem");
    gb_Origem->SetCaption(QStringLiteral("Origem"));
    gb_Origem->SetBounds(8, 30, 988, 168);
    dbg_Origem = Grade(j, gb_Origem, "dbg_Origem", Fonte(j, "ds_ConversaoOrigem", j->Q_ConversaoOrigem), lado);
    dbg_Origem->SetBounds(4, 18, 980, 144);
    gb_Destino = CriaControle<TGroupBox>(j, tbs_Conversao, "gb_Destino");
    gb_Destino->SetCaption(QStringLiteral("Destino"));
    gb_Destino->SetBounds(8, 202, 988, 168);
    dbg_Destino = Grade(j, gb_Destino, "dbg_Destino", destino, lado);
    dbg_Destino->SetBounds(4, 18, 980, 144);
}

void TPaginaAdiantamentos::Monta()
{
    // The names on the left are partly aliases with spaces and accents and partly plain columns;
    // each must match what Q_TitulosAdiantamento returns, whatever the caption beside it says.
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    tabTitulosAdiantamento =
        Pagina(j, j->PageControl1, "tabTitulosAdiantamento", QStringLiteral("Títulos de Adiantamento"));
    DBGrid7 = Grade(j, tabTitulosAdiantamento, "DBGrid7", Fonte(j, "DS_TitulosAdiantamento", j->Q_TitulosAdiantamento),
                    {{"Chave", "Chave"},
                     {"Número Título", "Número Título"},
                     {"VALOR", "Valor Título"},
                     {"Data Baixa", "Data Baixa"},
                     {"Fornecedor", "Fornecedor"},
                     {"VALOR_PAGO", "Valor Pago"}});
    DBGrid7->SetBounds(8, 8, 988, 350);
}

void TPaginaCancelamentoBaixa::Monta()
{
    // Two dates stand in this grid: DATA_CRIACAO, when the history row was made, is shown as the
    // cancellation, and DATA as the payment that was cancelled. Swapping them would still run but
    // tell the wrong story.
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    tbHistoricoCancelamentoBaixa =
        Pagina(j, j->PageControl1, "tbHistoricoCancelamentoBaixa", QStringLiteral("Hist. Cancelamento Baixa"));
    grdHistorico =
        Grade(j, tbHistoricoCancelamentoBaixa, "grdHistorico",
              Fonte(j, "dsHistoricoCancelamento", j->Q_HistoricoCancelamento),
              {{"DATA_CRIACAO", "Cancelamento"}, {"USUARIO", "Usuário"}, {"DATA", "Baixa"}, {"VALOR", "Valor"}});
    grdHistorico->SetBounds(8, 8, 988, 366);
}

void TPaginaAprovacao::Monta()
{
    // Lists the title's approvals by type, user and date. "Usuário" and "Data" are used both as
    // field name and as caption, so rewording the caption must leave the left side of the pair
    // alone.
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    tbsHistoricoAprovacao = Pagina(j, j->PageControl1, "tbsHistoricoAprovacao", QStringLiteral("Histórico Aprovação"));
    grdHistoricoAprovacao = Grade(j, tbsHistoricoAprovacao, "grdHistoricoAprovacao",
                                  Fonte(j, "DS_HistoricoAprovacao", j->Q_HistoricoAprovacao),
                                  {{"TIPO_DESCRICAO", "Tipo"}, {"Usuário", "Usuário"}, {"Data", "Data"}});
    grdHistoricoAprovacao->SetBounds(8, 8, 988, 366);
}
