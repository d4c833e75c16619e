/*
 * Edits one bank over tabs for electronic payment, cheque positions, bar-code types, statement
 * histories and financial products. The bank's own fields are bound to the query the list window
 * hands over through Liga, which must be called before the window is shown. The three child lists
 * are queries of this window, reopened for the bank's code each time it is shown. Before most
 * changes to a child row the bank itself is saved and put back into edit, so that the row refers
 * to a stored bank. Types and histories have their own editing windows, while products are added
 * and removed here directly.
 */
#include "banking/u_banco_detalhe.h"

#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "banking/u_banco_detalhe_extrato_bancario.h"
#include "banking/u_copia_config_boleto.h"
#include "banking/u_detalhe_banco_cheque.h"
#include "banking/u_tipocodbar.h"
#include "core/u_funcoes_bd.h"
#include "forms/c_entry_grid2.h"
#include "forms/c_pesquisa_global5.h"

#include <QScopeGuard>

namespace {
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// :CODIGO_BANCO is filled by AbreFilhos, so the list holds the types of the bank on screen only.
// The default flag is selected though no grid column shows it, because the drawing code colours
// the rows by it.
const QString kTipos = QStringLiteral("SELECT ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO\n"
                                      "  FROM KORVA_FIN.TIPO_CODBAR\n"
                                      " WHERE CODIGO_BANCO = :CODIGO_BANCO\n"
                                      " ORDER BY ID_TIPO_CODBAR");
const QString kInsereTipo =
    QStringLiteral("INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)\n"
                   "VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)");
// The bank's code is not among the columns set, so changing a type never moves it to another bank.
const QString kAlteraTipo = QStringLiteral(
    "UPDATE KORVA_FIN.TIPO_CODBAR SET DESCRICAO = :DESCRICAO, CODIGO_BARRA_PADRAO = :CODIGO_BARRA_PADRAO\n"
    " WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR");
const QString kExcluiTipo =
    QStringLiteral("DELETE FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR");

// The history table is joined twice, once for the credit code and once for the debit code. Left
// joins keep a row whose credit or debit code is empty. DECODE turns search form 1 into "Texto
// Iniciado Por" and any other value, null included, into "Texto Exato".
const QString kExtrato = QStringLiteral(
    "SELECT H.ID_HISTOR_CONCILIACAO_EXTRATO, H.CODIGO_BANCO, H.HISTORICO_CORRESPONDENTE,\n"
    "       H.CODIGO_HISTORICO_BANCARIO, HC.DESCRICAO DESC_HIST_CRE,\n"
    "       H.CODIGO_HISTORICO_BANCARIO_DEB, HD.DESCRICAO DESC_HIST_DEB,\n"
    "       H.ATUALIZA_EXTRATO, H.FORMA_BUSCA_HIST_BANCARIO,\n"
    "       DECODE(H.FORMA_BUSCA_HIST_BANCARIO, 1, 'Texto Iniciado Por', 'Texto Exato') FORMA_BUSCA\n"
    "  FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO H\n"
    "  LEFT JOIN KORVA_FIN.HISTORICO_BANCARIO HC ON HC.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO\n"
    "  LEFT JOIN KORVA_FIN.HISTORICO_BANCARIO HD ON HD.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO_DEB\n"
    " WHERE H.CODIGO_BANCO = :CODIGO_BANCO\n"
    " ORDER BY H.HISTORICO_CORRESPONDENTE");
// Only the table's own columns are written. DESC_HIST_CRE, DESC_HIST_DEB and FORMA_BUSCA exist in
// the select for display alone.
const QString kInsereExtrato = QStringLiteral(
    "INSERT INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO,\n"
    "  HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO,\n"
    "  FORMA_BUSCA_HIST_BANCARIO)\n"
    "VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, :HISTORICO_CORRESPONDENTE, :CODIGO_HISTORICO_BANCARIO,\n"
    "  :CODIGO_HISTORICO_BANCARIO_DEB, :ATUALIZA_EXTRATO, :FORMA_BUSCA_HIST_BANCARIO)");
const QString kAlteraExtrato = QStringLiteral(
    "UPDATE KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO SET HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE,\n"
    "  CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO,\n"
    "  CODIGO_HISTORICO_BANCARIO_DEB = :CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO,\n"
    "  FORMA_BUSCA_HIST_BANCARIO = :FORMA_BUSCA_HIST_BANCARIO\n"
    " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO");
const QString kExcluiExtrato =
    QStringLiteral("DELETE FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO\n"
                   " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO");

// Lists the links between the bank and its products. DESCRICAO comes from the product table and is
// not part of the insert below.
const QString kProdutos =
    QStringLiteral("SELECT BP.ID_BANCO_PRODUTO_FINANCEIRO, BP.ID_PRODUTO_FINANCEIRO, BP.CODIGO_BANCO, P.DESCRICAO\n"
                   "  FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO BP\n"
                   "  JOIN KORVA_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = BP.ID_PRODUTO_FINANCEIRO\n"
                   " WHERE BP.CODIGO_BANCO = :CODIGO_BANCO\n"
                   " ORDER BY BP.ID_PRODUTO_FINANCEIRO");
const QString kInsereProduto = QStringLiteral(
    "INSERT INTO KORVA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO)\n"
    "VALUES (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO, :CODIGO_BANCO)");
const QString kExcluiProduto = QStringLiteral(
    "DELETE FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO");
// Offers only products not yet linked to this bank, so the same one cannot be picked again from
// the list.
const QString kProdutosOferecidos = QStringLiteral(
    "SELECT ID_PRODUTO_FINANCEIRO \"Código\", DESCRICAO \"Descrição\"\n"
    "  FROM KORVA_FIN.PRODUTO_FINANCEIRO\n"
    " WHERE ID_PRODUTO_FINANCEIRO NOT IN (SELECT ID_PRODUTO_FINANCEIRO FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO\n"
    "                                      WHERE CODIGO_BANCO = :CODIGO_BANCO)");

// Counts the bank's accounts that have a HOMOLOGACAO_BOLETO row, either directly or through
// another account that names them in SEQ_CONTA_CORRESPONDENTE. The second EXISTS walks from the
// homologated account O back to the account C of this bank. EXISTS keeps an account with several
// such rows from being counted more than once.
const QString kHomologado = QStringLiteral(
    "SELECT COUNT(*)\n"
    "  FROM KORVA_FIN.CONTA_CORRENTE C\n"
    "  JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
    " WHERE A.CODIGO_BANCO = :CODIGO_BANCO\n"
    "   AND (EXISTS (SELECT 1 FROM KORVA_FIN.HOMOLOGACAO_BOLETO H\n"
    "                 WHERE H.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE)\n"
    "        OR EXISTS (SELECT 1 FROM KORVA_FIN.HOMOLOGACAO_BOLETO H\n"
    "                     JOIN KORVA_FIN.CONTA_CORRENTE O ON O.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE\n"
    "                    WHERE O.SEQ_CONTA_CORRESPONDENTE = C.SEQUENCIAL_CONTA_CORRENTE))");

// Acao is a UTF-8 literal because words such as "excluído" carry an accent; reading it as Latin-1
// would garble it.
QString NenhumTipo(const char *Acao)
{
    return QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser ") + QString::fromUtf8(Acao) +
        QStringLiteral("!");
}

// A popup menu whose items click their button when it is enabled.
TPopupMenu *MenuDosBotoes(TForm *F, TWinControl *Alvo, const char *Name,
                          const std::vector<std::pair<QString, TSpeedButton *>> &Itens)
{
    auto *m = new TPopupMenu(F);
    m->SetName(QString::fromLatin1(Name));
    int n = 0;
    for (const auto &[caption, botao] : Itens) {
        // The counter keeps the item names distinct: the first item of PopupMenuExtrato is
        // PopupMenuExtrato_1, the next PopupMenuExtrato_2.
        TMenuItem *i =
            AddMenuItem(F, m, QString::fromLatin1(Name) + QStringLiteral("_") + QString::number(++n), caption, scNone);
        // The button pointer is copied into the handler because the list of items is gone once the
        // menu is built. Enabled is read at the click, so a button disabled later also stops its
        // menu item.
        i->OnClick = [b = botao](TObject *) {
            if (b->Enabled())
                b->Click();
        };
    }
    Alvo->SetPopupMenu(m);
    return m;
}

// Shows one cheque position window of type T modally. It receives this window's DS_Banco, so it
// works on the bank being edited and not on a query of its own. The guard frees the window even
// when Liga or ShowModal throws.
template <class T>
void MostraPosicao(TForm *Dono, TDataSource *DS_Banco)
{
    T *f = CreateForm<T>(Dono);
    const auto libera = qScopeGuard([f] { f->Free(); });
    f->Liga(DS_Banco);
    f->ShowModal();
}
} // namespace

// Tells whether any account of the bank is homologated for boletos. A null code, as a new bank has
// before one is typed, answers false without a query.
bool BancoHomologado(const QVariant &CodigoBanco)
{
    if (CodigoBanco.isNull())
        return false;
    return ValorConsulta(kHomologado, {{QStringLiteral("CODIGO_BANCO"), CodigoBanco}}).toLongLong() > 0;
}

TF_Banco_Detalhe::TF_Banco_Detalhe(TComponent *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Banco_Detalhe"));
    SetCaption(QStringLiteral("Detalhes do Banco"));
    SetBounds(0, 0, 720, 470);
    // The source starts without a dataset because the bank query belongs to the list window; Liga
    // supplies it later. The controls below can be bound to the source already.
    DS_Banco = Fonte(this, "DS_Banco", nullptr);
    Rotulo(this, this, QStringLiteral("Código"), 12, 44);
    E_Codigo = Campo<TDBEdit>(this, this, "E_Codigo", DS_Banco, "CODIGO_BANCO", 12, 60, 60);
    Rotulo(this, this, QStringLiteral("Nome"), 80, 44);
    E_Nome = Campo<TDBEdit>(this, this, "E_Nome", DS_Banco, "NOME", 80, 60, 300);
    Rotulo(this, this, QStringLiteral("Home Page"), 388, 44);
    E_HomePage = Campo<TDBEdit>(this, this, "E_HomePage", DS_Banco, "HOME_PAGE", 388, 60, 200);
    CB_BancoCorrespondente = CaixaUmZero(this, this, "CB_BancoCorrespondente", QStringLiteral("Banco Correspondente"),
                                         DS_Banco, "BANCO_CORRESPONDENTE", 596, 62, 120);
    FirstTabField = E_Codigo;
    // Remembers the code as the field is entered, for E_CodigoExit to compare with. MainTable may
    // still be unset when the focus arrives, hence the test.
    E_Codigo->OnEnter = [this](TObject *) {
        FCodigoAoEntrar = MainTable ? MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value() : QVariant();
    };
    E_Codigo->OnExit = [this](TObject *s) { E_CodigoExit(s); };

    PageControl1 = CriaControle<TPageControl>(this, this, "PageControl1", 8, 92, 704, 370);
    ts_PagamentoEletronico =
        Pagina(this, PageControl1, "ts_PagamentoEletronico", QStringLiteral("Pagamento Eletrônico"));
    TWinControl *p = ts_PagamentoEletronico;
    Rotulo(this, p, QStringLiteral("Gera Remessa"), 12, 12);
    E_GeraRemessa = Campo<TDBEdit>(this, p, "E_GeraRemessa", DS_Banco, "REMESSA_PAGAMENTO_ELETRONICO", 12, 28, 320);
    Rotulo(this, p, QStringLiteral("Processa Retorno"), 344, 12);
    E_ProcessaRetorno =
        Campo<TDBEdit>(this, p, "E_ProcessaRetorno", DS_Banco, "RETORNO_PAGAMENTO_ELETRONICO", 344, 28, 320);
    Rotulo(this, p, QStringLiteral("Leiaute"), 12, 60);
    CB_Leiaute = Campo<TDBComboBox>(this, p, "CB_Leiaute", DS_Banco, "LEIAUTE_PAGFOR", 12, 76, 120);
    // The texts are stored as they stand in LEIAUTE_PAGFOR; "CNAB 240" is also the value the bank
    // list gives a new record, so the two spellings must agree.
    CB_Leiaute->SetItems({QStringLiteral("CNAB 240"), QStringLiteral("CNAB 320"), QStringLiteral("CNAB 400"),
                          QStringLiteral("CNAB 500"), QStringLiteral("CNAB 600")});
    Rotulo(this, p, QStringLiteral("Codigo ISPB"), 144, 60);
    E_CodigoISPB = Campo<TDBEdit>(this, p, "E_CodigoISPB", DS_Banco, "CODIGO_ISPB", 144, 76, 90);
    E_CodigoISPB->OnKeyPress = [this](TObject *s, char16_t &Key) { E_CodigoISPBKeyPress(s, Key); };
    E_CodigoISPB->OnChange = [this](TObject *s) { E_CodigoISPBChange(s); };
    Rotulo(this, p, QStringLiteral("Versão Layout Arquivo"), 246, 60);
    E_VersaoLeiaute =
        Campo<TDBEdit>(this, p, "E_VersaoLeiaute", DS_Banco, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", 246, 76, 60);
    E_VersaoLeiaute->setMaxLength(3);
    Rotulo(this, p, QStringLiteral("Densidade Gravação Remessa"), 12, 108);
    E_Densidade = Campo<TDBEdit>(this, p, "E_Densidade", DS_Banco, "DENSIDADE_GRAVACAO_PAGFOR", 12, 124, 80);
    E_Densidade->setMaxLength(5);
    Rotulo(this, p, QStringLiteral("Número Inícial Remessa"), 246, 108);
    E_NumeroInicialRemessa =
        Campo<TDBEdit>(this, p, "E_NumeroInicialRemessa", DS_Banco, "NUMERO_INICIAL_REMESSA_PAGFOR", 246, 124, 80);
    E_NumeroInicialRemessa->setMaxLength(5);

    ts_Cheque = Pagina(this, PageControl1, "ts_Cheque", QStringLiteral("Cheque"));
    p = ts_Cheque;
    Rotulo(this, p, QStringLiteral("Quantidade Linhas"), 12, 12);
    E_QuantidadeLinhas = Campo<TDBEdit>(this, p, "E_QuantidadeLinhas", DS_Banco, "QUANTIDADE_LINHAS", 12, 28, 60);
    Rotulo(this, p, QStringLiteral("Largura"), 150, 12);
    E_Largura = Campo<TDBEdit>(this, p, "E_Largura", DS_Banco, "LARGURA", 150, 28, 60);
    Rotulo(this, p, QStringLiteral("Digito Impressora"), 260, 12);
    E_DigitoImpressora =
        Campo<TDBEdit>(this, p, "E_DigitoImpressora", DS_Banco, "DIGITO_IMPRESSORA_CHEQUE", 260, 28, 90);
    Rotulo(this, p, QStringLiteral("Quantidade Cheques"), 400, 12);
    E_QuantidadeCheques = Campo<TDBEdit>(this, p, "E_QuantidadeCheques", DS_Banco, "QUANTIDADE_CHEQUES", 400, 28, 60);
    // The cheque as it is printed; each part opens the window that places it.
    P_Cheque = CriaControle<TPanel>(this, p, "P_Cheque", 12, 64, 676, 260);
    P_Cheque->SetColor(clWhite);
    Rotulo(this, P_Cheque, QStringLiteral("Pague por este cheque"), 12, 52);
    b_valor = Botao(this, P_Cheque, "b_valor", QStringLiteral("&R$ 1.234,78"), 520, 12, 140, 25);
    b_extenso1 = Botao(this, P_Cheque, "b_extenso1",
                       QStringLiteral("(&Hum mil, Duzentos e trinta e quatro reais e Setenta e "), 180, 48, 480, 25);
    b_extenso2 = Botao(this, P_Cheque, "b_extenso2", QStringLiteral("&Oito Centavos)") + QString(40, QLatin1Char('*')),
                       12, 84, 648, 25);
    Rotulo(this, P_Cheque, QStringLiteral("Nominal a"), 12, 128);
    b_nominal = Botao(this, P_Cheque, "b_nominal", QStringLiteral("No&me da Empresa"), 90, 124, 400, 25);
    b_cidade = Botao(this, P_Cheque, "b_cidade", QStringLiteral("C&idade, Dia de Mês "), 300, 164, 260, 25);
    b_ano = Botao(this, P_Cheque, "b_ano", QStringLiteral("&Ano"), 570, 164, 90, 25);
    btVencimento = Botao(this, P_Cheque, "btVencimento", QStringLiteral("&Vencimento"), 12, 164, 160, 25);
    Rotulo(this, P_Cheque, QStringLiteral("Assinatura"), 420, 230);
    // All seven parts of the drawn cheque share one handler, which tells them apart by Sender. A
    // new part needs an entry here and a branch in BotaoChequeClick.
    for (TSpeedButton *b : {b_valor, b_extenso1, b_extenso2, b_nominal, b_cidade, b_ano, btVencimento})
        b->OnClick = [this](TObject *s) { BotaoChequeClick(s); };

    ts_TipoCodBar = Pagina(this, PageControl1, "ts_TipoCodBar", QStringLiteral("Tipos de Códigos de Barra"));
    p = ts_TipoCodBar;
    Q_TipoCodBar = ConsultaGravavel(this, "Q_TipoCodBar", kTipos, U_TipoCodBar, kInsereTipo, kAlteraTipo, kExcluiTipo);
    DS_TipoCodBar = Fonte(this, "DS_TipoCodBar", Q_TipoCodBar);
    DBGrid1 = CriaControle<TDBGrid>(this, p, "DBGrid1", 12, 12, 560, 280);
    DBGrid1->SetDataSource(DS_TipoCodBar);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("ID_TIPO_CODBAR"), QStringLiteral("Código"));
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    DBGrid1->OnTitleClick = [this](TColumn *c) { OrdenaPorColuna(DBGrid1, c); };
    DBGrid1->OnCustomDrawCell = [this](TDataGridBase *Grade, TCellDrawInfo &Info) {
        // Looked up by name at each drawing, and tested for null further down before its value is
        // used.
        TField *padrao = Q_TipoCodBar->FindField(QStringLiteral("CODIGO_BARRA_PADRAO"));
        // The focused selection returns early with white text, so on that row the blue that marks
        // the default type is not shown.
        if (Info.Selected && Grade->Focused()) {
            Info.TextColor = clWhite; // on the highlight
            return;
        }
        // The current row of the grid without focus (the window focuses the code) keeps
        // its own colour on a grey band: white there was white on white.
        if (Info.Selected)
            Info.BrushColor = clSilver;
        // ValueAt reads the row being painted, not the query's current record, so drawing does not
        // have to move the cursor. Blue marks the type whose flag is 1, as the small panel under
        // the grid explains.
        Info.TextColor = padrao && padrao->ValueAt(Info.Row).toInt() == 1 ? clBlue : clBlack;
    };
    auto *quadro = CriaControle<TPanel>(this, p, "P_Padrao", 12, 300, 14, 14);
    quadro->SetColor(clBlue);
    Rotulo(this, p, QStringLiteral("Código de Barra Padrão"), 32, 299);
    bt_AdicionaTpCodBar = Botao(this, p, "bt_AdicionaTpCodBar", QStringLiteral("Adiciona"), 584, 12, 85, 25);
    bt_ModificaTpCodBar = Botao(this, p, "bt_ModificaTpCodBar", QStringLiteral("Modifica"), 584, 42, 85, 25);
    bt_ExcluirTpCodBar = Botao(this, p, "bt_ExcluirTpCodBar", QStringLiteral("Exclui"), 584, 72, 85, 25);
    b_copiaTpCodBar = Botao(this, p, "b_copiaTpCodBar", QStringLiteral("&Copia"), 584, 102, 85, 25);
    // The menu repeats the four buttons and clicks them, so rights, checks and messages stay in
    // the button handlers alone.
    PopupMenuTpCodBar = MenuDosBotoes(this, DBGrid1, "PopupMenuTpCodBar",
                                      {{QStringLiteral("Adiciona"), bt_AdicionaTpCodBar},
                                       {QStringLiteral("Modifica"), bt_ModificaTpCodBar},
                                       {QStringLiteral("Exclui"), bt_ExcluirTpCodBar},
                                       {QStringLiteral("Cópia"), b_copiaTpCodBar}});
    bt_AdicionaTpCodBar->OnClick = [this](TObject *s) { bt_AdicionaTpCodBarClick(s); };
    bt_ModificaTpCodBar->OnClick = [this](TObject *s) { bt_ModificaTpCodBarClick(s); };
    bt_ExcluirTpCodBar->OnClick = [this](TObject *s) { bt_ExcluirTpCodBarClick(s); };
    b_copiaTpCodBar->OnClick = [this](TObject *s) { b_copiaTpCodBarClick(s); };
    DBGrid1->OnDblClick = [this](TObject *) { bt_ModificaTpCodBar->Click(); };
    // A new type is numbered and tied to the bank in OnNewRecord, and the rule of a single default
    // type is checked in BeforePost. Both hang on the query, so they hold for whatever inserts or
    // posts through it.
    Q_TipoCodBar->OnNewRecord = [this](TDataSet *d) { Q_TipoCodBarNewRecord(d); };
    Q_TipoCodBar->BeforePost = [this](TDataSet *d) { Q_TipoCodBarBeforePost(d); };

    ts_Extrato = Pagina(this, PageControl1, "ts_Extrato", QStringLiteral("Extrato Bancário"));
    p = ts_Extrato;
    Q_Extrato =
        ConsultaGravavel(this, "Q_Extrato", kExtrato, U_Extrato, kInsereExtrato, kAlteraExtrato, kExcluiExtrato);
    DS_Extrato = Fonte(this, "DS_Extrato", Q_Extrato);
    DBGridExtrato = CriaControle<TDBGrid>(this, p, "DBGridExtrato", 12, 12, 560, 310);
    DBGridExtrato->SetDataSource(DS_Extrato);
    DBGridExtrato->SetReadOnly(true);
    DBGridExtrato->AddColumn(QStringLiteral("HISTORICO_CORRESPONDENTE"), QStringLiteral("Descrição Extrato"));
    DBGridExtrato->AddColumn(QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QStringLiteral("Histórico Crédito"));
    DBGridExtrato->AddColumn(QStringLiteral("DESC_HIST_CRE"), QStringLiteral("Descrição"));
    DBGridExtrato->AddColumn(QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"), QStringLiteral("Histórico Débito"));
    DBGridExtrato->AddColumn(QStringLiteral("DESC_HIST_DEB"), QStringLiteral("Descrição"));
    DBGridExtrato->AddColumn(QStringLiteral("FORMA_BUSCA"), QStringLiteral("Forma Busca"));
    // The flag is drawn as a check box, with 1 as checked and 0 as unchecked.
    DBGridExtrato->AddColumn(QStringLiteral("ATUALIZA_EXTRATO"), QStringLiteral("Atualiza Extrato"))
        ->SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    DBGridExtrato->OnTitleClick = [this](TColumn *c) { OrdenaPorColuna(DBGridExtrato, c); };
    bt_AdicionaExtrato = Botao(this, p, "bt_AdicionaExtrato", QStringLiteral("&Adiciona"), 584, 12, 85, 25);
    bt_ModificaExtrato = Botao(this, p, "bt_ModificaExtrato", QStringLiteral("&Modifica"), 584, 42, 85, 25);
    bt_ExcluiExtrato = Botao(this, p, "bt_ExcluiExtrato", QStringLiteral("&Exclui"), 584, 72, 85, 25);
    PopupMenuExtrato = MenuDosBotoes(this, DBGridExtrato, "PopupMenuExtrato",
                                     {{QStringLiteral("&Adiciona"), bt_AdicionaExtrato},
                                      {QStringLiteral("&Modifica"), bt_ModificaExtrato},
                                      {QStringLiteral("&Exclui"), bt_ExcluiExtrato}});
    bt_AdicionaExtrato->OnClick = [this](TObject *s) { bt_AdicionaExtratoClick(s); };
    bt_ModificaExtrato->OnClick = [this](TObject *s) { bt_ModificaExtratoClick(s); };
    bt_ExcluiExtrato->OnClick = [this](TObject *s) { bt_ExcluiExtratoClick(s); };
    DBGridExtrato->OnDblClick = [this](TObject *) { bt_ModificaExtrato->Click(); };
    Q_Extrato->OnNewRecord = [this](TDataSet *d) { Q_ExtratoNewRecord(d); };

    ts_Produtos = Pagina(this, PageControl1, "ts_Produtos", QStringLiteral("Produtos Financeiros"));
    p = ts_Produtos;
    // No update statement is given: a product link is only added or deleted, never changed.
    Q_Produto = ConsultaGravavel(this, "Q_Produto", kProdutos, U_Produto, kInsereProduto, QString(), kExcluiProduto);
    DS_Produto = Fonte(this, "DS_Produto", Q_Produto);
    DBGridProduto = CriaControle<TDBGrid>(this, p, "DBGridProduto", 12, 12, 560, 310);
    DBGridProduto->SetDataSource(DS_Produto);
    DBGridProduto->SetReadOnly(true);
    DBGridProduto->AddColumn(QStringLiteral("ID_PRODUTO_FINANCEIRO"), QStringLiteral("Código"));
    DBGridProduto->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    bt_AdicionaProduto = Botao(this, p, "bt_AdicionaProduto", QStringLiteral("Adiciona"), 584, 12, 85, 25);
    bt_ExcluiProduto = Botao(this, p, "bt_ExcluiProduto", QStringLiteral("Exclui"), 584, 42, 85, 25);
    bt_AdicionaProduto->OnClick = [this](TObject *s) { bt_AdicionaProdutoClick(s); };
    bt_ExcluiProduto->OnClick = [this](TObject *s) { bt_ExcluiProdutoClick(s); };
    PageControl1->SetActivePage(ts_PagamentoEletronico);

    // The two editing windows are made once and reused for every record, each bound to its list's
    // query. FormDestroy frees them.
    F_TipoCodBar = CreateForm<TF_TipoCodBar>(this);
    F_TipoCodBar->Liga(Q_TipoCodBar);
    // The fields of a type go in the transaction that deletes the type, or not at all.
    F_TipoCodBar->OnCommit = [this](quint8 Operacao) {
        // Operacao 1 is a deletion. The flag is raised only by bt_ExcluirTpCodBarClick, after the
        // user agreed to lose the fields, so other commits of this editor pass through untouched.
        if (Operacao != 1 || !FExcluiCamposDoTipo)
            return;
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL->SetText(QStringLiteral("DELETE FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR"));
        // The id comes from the copy kept before the deletion, since the deleted type is no longer
        // the current row of Q_TipoCodBar.
        q.ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(FIdTipoExcluido);
        q.ExecSQL();
    };
    F_Extrato = CreateForm<TF_Banco_Detalhe_Extrato_Bancario>(this);
    F_Extrato->Liga(Q_Extrato);
    OnDestroy = [this](TObject *s) { FormDestroy(s); };
}

// Every bank control reads through DS_Banco, so setting its dataset here binds them all at once.
void TF_Banco_Detalhe::Liga(TQuery *Q_Banco)
{
    DS_Banco->SetDataSet(Q_Banco);
}

// Frees the editors while the queries they are bound to still exist, and clears the pointers so
// that nothing uses them afterwards.
void TF_Banco_Detalhe::FormDestroy(TObject *)
{
    F_TipoCodBar->Free();
    F_TipoCodBar = nullptr;
    F_Extrato->Free();
    F_Extrato = nullptr;
}

// The code is read from the bank record at each call, so a code just typed for a new bank is the
// one the child rows and lists receive.
QVariant TF_Banco_Detalhe::CodigoBanco() const
{
    return TabelaEmEdicao(MainTable)->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value();
}

// Reopens the three lists for the current bank. Each query is closed before its parameter changes
// because an open one would go on showing the rows of the previous bank.
void TF_Banco_Detalhe::AbreFilhos()
{
    const QVariant codigo = CodigoBanco();
    for (TQuery *q : {Q_TipoCodBar, Q_Extrato, Q_Produto}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetValue(codigo);
        q->Open();
    }
}

void TF_Banco_Detalhe::FormShow(TObject *Sender)
{
    // Taken before the base shows the window, so that leaving the code field has a value to
    // compare with even if its OnEnter has not run yet.
    FCodigoAoEntrar = MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value();
    TF_DetailGrid2::FormShow(Sender);
    // The lists open after the base has shown the window, and the code they filter by is the
    // record's at that moment.
    AbreFilhos();
    // Code, name and correspondent flag stay open for a new bank or one without a homologated
    // account. For a homologated bank they are locked, while the other fields are left as they
    // were. The test on dsInsert comes first and spares the query for a new record.
    const bool livre = MainTable->State() == dsInsert || !BancoHomologado(CodigoBanco());
    HabilitaCampoEdicao(E_Codigo, livre);
    HabilitaCampoEdicao(E_Nome, livre);
    CB_BancoCorrespondente->SetEnabled(livre);
}

void TF_Banco_Detalhe::E_CodigoExit(TObject *)
{
    // In browse state the fields cannot be written, so there is nothing to bring in.
    if (!MainTable || MainTable->State() == dsBrowse)
        return;
    TField *codigo = MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"));
    // A code left as it was found keeps what was typed in the name; any other code, the
    // stored one typed back included, brings that bank's name and page.
    if (codigo->Value() == FCodigoAoEntrar)
        return;
    // The new code becomes the reference, so leaving the field again without a change does not
    // overwrite a name typed in the meantime.
    FCodigoAoEntrar = codigo->Value();
    for (const char *c : {"NOME", "HOME_PAGE"}) {
        const QString campo = QString::fromLatin1(c);
        // An emptied code, or one with no stored bank, gives null and clears both fields. The name
        // and page of the previous code therefore never stay beside another one.
        const QVariant v = codigo->IsNull() ? QVariant()
                                            : BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), campo,
                                                         QStringLiteral("CODIGO_BANCO"), QString(), codigo->Value());
        if (v.isNull())
            MainTable->FieldByName(campo)->Clear();
        else
            MainTable->FieldByName(campo)->SetValue(v);
    }
}

void TF_Banco_Detalhe::E_CodigoISPBKeyPress(TObject *, char16_t &Key)
{
    // Lets through the digits and 8, the backspace; setting Key to 0 discards the keystroke.
    if (Key != 8 && (Key < u'0' || Key > u'9'))
        Key = 0;
}

void TF_Banco_Detalhe::E_CodigoISPBChange(TObject *)
{
    // The limit of 8 characters is set once the field holds text; an empty field does not change
    // it.
    if (!E_CodigoISPB->Text().isEmpty())
        E_CodigoISPB->setMaxLength(8);
}

// Picks the position window by the button pressed. Each call is modal, so the handler returns only
// after that window closes. An unknown Sender opens nothing.
void TF_Banco_Detalhe::BotaoChequeClick(TObject *Sender)
{
    if (Sender == b_valor)
        MostraPosicao<TF_Detalhe_Banco_Cheque_Valores>(this, DS_Banco);
    else if (Sender == b_extenso1)
        MostraPosicao<TF_Detalhe_Banco_Cheque_Extenso>(this, DS_Banco);
    else if (Sender == b_extenso2)
        MostraPosicao<TF_Detalhe_Banco_Cheque_Extenso2>(this, DS_Banco);
    else if (Sender == b_nominal)
        MostraPosicao<TF_Detalhe_Banco_Cheque_Nominal>(this, DS_Banco);
    else if (Sender == b_cidade)
        MostraPosicao<TF_Detalhe_Banco_Cheque_Data>(this, DS_Banco);
    else if (Sender == b_ano)
        MostraPosicao<TF_Detalhe_Banco_Cheque_Ano>(this, DS_Banco);
    else if (Sender == btVencimento)
        MostraPosicao<TF_Detalhe_Banco_Cheque_Vencimento>(this, DS_Banco);
}

// Saves the bank and reopens it for editing, so that child rows are written against a stored code
// and the user can carry on with the bank afterwards. When the table is not in edit it does
// nothing, and the caller goes on with the list alone.
void TF_Banco_Detalhe::GravaBancoEmEdicao()
{
    // A bank shown for reading is not saved: its lists are opened as the rights allow.
    if (EmEdicao(MainTable) && !SomenteLeitura()) {
        Grava();
        Altera();
    }
}

// ---------------------------------------------------------------- bar-code types

void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick(TObject *)
{
    // The bank goes first: a type added to a bank still being inserted would otherwise carry a
    // code that is not stored yet.
    GravaBancoEmEdicao();
    F_TipoCodBar->NovoRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ModificaTpCodBarClick(TObject *)
{
    GravaBancoEmEdicao();
    // Tested after the save, right before the editor needs a current row. An empty list leaves the
    // bank saved and opens nothing.
    if (!Q_TipoCodBar->IsEmpty())
        F_TipoCodBar->AlteraRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::Q_TipoCodBarNewRecord(TDataSet *DataSet)
{
    // The id is drawn from the sequence as the record is created, so the editor and the later
    // checks already have it. A number drawn for a record that is then cancelled is not used
    // again.
    DataSet->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))
        ->SetValue(ProximoValorSequencia(QStringLiteral("KORVA_FIN.SQ_TIPO_CODBAR")));
    DataSet->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetValue(CodigoBanco());
    // A new type is not the default one; marking it is checked in BeforePost.
    DataSet->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"))->SetAsInteger(0);
}

// Keeps at most one default type per bank. Only a record marked 1 is checked; removing the mark
// always passes, so a bank may have no default at all.
void TF_Banco_Detalhe::Q_TipoCodBarBeforePost(TDataSet *DataSet)
{
    TField *padrao = DataSet->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"));
    if (padrao->AsInteger() != 1)
        return;
    // The record's own id is left out, otherwise saving the default type again would find itself.
    // With type 3 stored as default, posting type 5 with the flag finds 3 and is refused; posting
    // 3 finds nothing and goes on.
    const QVariant outro = ValorConsulta(
        QStringLiteral("SELECT ID_TIPO_CODBAR FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :CODIGO_BANCO "
                       "AND CODIGO_BARRA_PADRAO = 1 AND ID_TIPO_CODBAR <> :ID_TIPO_CODBAR"),
        {{QStringLiteral("CODIGO_BANCO"), DataSet->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value()},
         {QStringLiteral("ID_TIPO_CODBAR"), DataSet->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value()}});
    if (!outro.isNull()) {
        MessageBox(
            QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."),
            QStringLiteral(".:: Informação ::."), MB_OK | MB_ICONINFORMATION);
        // Abort stops the post without a further error message, and the record stays open for
        // correction.
        Abort();
    }
    padrao->SetAsInteger(1);
}

// Deletes the current type, together with its CONFIG_BOLETO rows if the user agrees. The handler
// only counts and asks; the rows themselves are removed by the OnCommit set in the constructor,
// which reads the flag and id stored here.
void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick(TObject *)
{
    if (Q_TipoCodBar->IsEmpty()) {
        MessageBox(NenhumTipo("excluído"), kAdvertencia, MB_OK | MB_ICONWARNING);
        return;
    }
    // Copied now because after the deletion the query stands on another row, or on none.
    const QVariant tipo = Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value();
    const qint64 campos =
        ValorConsulta(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID"),
                      {{QStringLiteral("ID"), tipo}})
            .toLongLong();
    // The question appears only when fields exist. Any answer but yes ends here, before the type
    // or its fields have been touched.
    if (campos > 0 &&
        MessageBox(QStringLiteral("Existem registros de campos para esse tipo de CodBar.\n"
                                  "Deseja excluir eles para poder continuar?"),
                   QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    FExcluiCamposDoTipo = campos > 0;
    FIdTipoExcluido = tipo;
    // Clears the order to delete fields however the call below ends, by success, refusal or
    // exception. Left set, it would make a later deletion remove the fields of the wrong type.
    const auto limpa = qScopeGuard([this] {
        FExcluiCamposDoTipo = false;
        FIdTipoExcluido = QVariant();
    });
    F_TipoCodBar->ExcluiRegistro(Q_TipoCodBar);
    // The bank record may have fallen back to browse during the deletion; this lets the user
    // continue typing.
    VoltaEdicao(MainTable);
}

void TF_Banco_Detalhe::b_copiaTpCodBarClick(TObject *)
{
    if (Q_TipoCodBar->IsEmpty()) {
        MessageBox(NenhumTipo("copiado"), kAdvertencia, MB_OK | MB_ICONWARNING);
        return;
    }
    // The copy inserts a type and its fields at the other bank.
    if (RecusaSemDireitoAgora(siLang_F_DetailGrid2, kIdsSemIncluir))
        return;
    const QString chave = QStringLiteral("ID_TIPO_CODBAR");
    // Kept so that the list can return to the same type once it has been reopened.
    const QVariant atual = Q_TipoCodBar->FieldByName(chave)->Value();
    auto *f = CreateForm<TF_Copia_Config_Boleto>(this);
    const auto libera = qScopeGuard([f] { f->Free(); });
    // The source bank and type must be set before ShowModal, and the two captions are built from
    // these same values. They read as number and name, such as "3 - Boleto".
    f->codigoBancoOrigem = CodigoBanco().toInt();
    f->idTipoCodBarOrigem = atual.toLongLong();
    f->L_BancoOrigem->SetCaption(QString::number(f->codigoBancoOrigem) + QStringLiteral(" - ") +
                                 MainTable->FieldByName(QStringLiteral("NOME"))->AsString());
    f->L_TipoCodBar->SetCaption(QString::number(f->idTipoCodBarOrigem) + QStringLiteral(" - ") +
                                Q_TipoCodBar->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    f->ShowModal();
    // Reopened because the copy may have added types to the table that this list does not hold
    // yet.
    Q_TipoCodBar->Close();
    Q_TipoCodBar->Open();
    Q_TipoCodBar->Locate(chave, atual);
}

// ---------------------------------------------------------------- statement histories

void TF_Banco_Detalhe::bt_AdicionaExtratoClick(TObject *)
{
    GravaBancoEmEdicao();
    F_Extrato->NovoRegistro(Q_Extrato);
}

void TF_Banco_Detalhe::bt_ModificaExtratoClick(TObject *)
{
    GravaBancoEmEdicao();
    if (!Q_Extrato->IsEmpty())
        F_Extrato->AlteraRegistro(Q_Extrato);
}

void TF_Banco_Detalhe::bt_ExcluiExtratoClick(TObject *)
{
    GravaBancoEmEdicao();
    // ExcluiRegistro works on the current row, so an empty list is skipped. The bank has already
    // been saved at this point.
    if (!Q_Extrato->IsEmpty())
        F_Extrato->ExcluiRegistro(Q_Extrato);
}

void TF_Banco_Detalhe::Q_ExtratoNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"))
        ->SetValue(ProximoValorSequencia(QStringLiteral("KORVA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO")));
    DataSet->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetValue(CodigoBanco());
    // A new history starts with the extract update switched on and with search form 0, which the
    // list shows as "Texto Exato".
    DataSet->FieldByName(QStringLiteral("ATUALIZA_EXTRATO"))->SetAsInteger(1);
    DataSet->FieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"))->SetAsInteger(0);
}

// ---------------------------------------------------------------- financial products

void TF_Banco_Detalhe::bt_AdicionaProdutoClick(TObject *)
{
    // The right to insert is checked before the save, so a user without it changes nothing, not
    // even the bank.
    if (RecusaSemDireitoAgora(siLang_F_DetailGrid2, kIdsSemIncluir))
        return;
    GravaBancoEmEdicao();
    TParams parametros;
    // Fills the :CODIGO_BANCO of kProdutosOferecidos, which hides the products the bank already
    // has.
    parametros.CreateParam(ftInteger, QStringLiteral("CODIGO_BANCO"))->SetValue(CodigoBanco());
    const QVariant produto =
        F_PesquisaGlobal5->Open(kProdutosOferecidos, 1, 2, 1, pgWordSearch, QString(), &parametros);
    // Null means no product was chosen; the bank stays saved and in edit.
    if (produto.isNull())
        return;
    // The insert does not store the description, but the grid shows it. It is fetched here and put
    // in the new row, which saves reopening the list.
    const QVariant descricao = BuscaValor(QStringLiteral("KORVA_FIN.PRODUTO_FINANCEIRO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("ID_PRODUTO_FINANCEIRO"), QString(), produto);
    // The second argument is the kind of operation, 0 for this insertion and 1 for the deletion in
    // bt_ExcluiProdutoClick. The first function makes the change in the query; the last one takes
    // it back there if the writing fails.
    GravaEmTransacao(
        Q_Produto, 0,
        [&] {
            Q_Produto->Append();
            Q_Produto->FieldByName(QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO"))
                ->SetValue(ProximoValorSequencia(QStringLiteral("KORVA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO")));
            Q_Produto->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetValue(CodigoBanco());
            Q_Produto->FieldByName(QStringLiteral("ID_PRODUTO_FINANCEIRO"))->SetValue(produto);
            Q_Produto->FieldByName(QStringLiteral("DESCRICAO"))->SetValue(descricao);
            Q_Produto->Post();
        },
        nullptr,
        [this] {
            // A failure may come before Post, with the row still being inserted. Cancel drops that
            // row, and CancelUpdates then discards whatever was already posted to the cache.
            if (Q_Produto->State() != dsBrowse)
                Q_Produto->Cancel();
            Q_Produto->CancelUpdates();
        });
}

void TF_Banco_Detalhe::bt_ExcluiProdutoClick(TObject *)
{
    // Unlike the insertion, this does not save the bank; it only brings the record back to edit if
    // it was being browsed.
    VoltaEdicao(MainTable);
    // An empty list returns before the right to delete is looked at, so no refusal is shown when
    // there is nothing to delete.
    if (Q_Produto->IsEmpty() || RecusaSemDireitoAgora(siLang_F_DetailGrid2, kIdsSemExcluir))
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir o registro ?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // Delete only marks the row in the query's cache, so on failure CancelUpdates is enough to
    // bring it back to the list.
    GravaEmTransacao(
        Q_Produto, 1, [this] { Q_Produto->Delete(); }, nullptr, [this] { Q_Produto->CancelUpdates(); });
}
