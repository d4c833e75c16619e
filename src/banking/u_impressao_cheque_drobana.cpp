// The cheque printing window: its controls, the paying account's choice, the list of the
// account's unprinted cheques and its buttons. The work table is work_cheque.*, the print
// run u_impressao_cheque_drobana_execucao.cpp.
#include "banking/u_impressao_cheque_drobana.h"

#include "banking/u_impressao_cheque_adiciona_drobana.h"
#include "banking/u_impressao_cheque_modifica_drobana.h"
#include "core/u_biblioteca.h"
#include "core/u_funcoes_bd.h"
#include "forms/c_pesquisa_global.h"
#include "forms/pesquisa_comum.h"
#include "korvafin/exports.h"
#include "platform/data/formatsettings.h"
#include "platform/ui/dialogs.h"

#include <algorithm>

// Starts out null; ex_impressao_cheque_drobana hands it to ExportaJanela.
TF_Impressao_Cheque_Drobana *F_Impressao_Cheque_Drobana = nullptr;

namespace {

// Shared by the two loads of work rows, so both deliver the columns LinhaMovimento reads. The
// callers append their own where clause, which is why the text ends in a space.
const QString SelectMovimento =
    QStringLiteral("select sequencial_movimento_bancario, sequencial_conta_corrente, documento, nominal, valor, "
                   "imprime_recibo, data from KORVA_FIN.MOVIMENTO_BANCARIO ");

// Turns the query's current row into a work row. The query must be open and standing on a row; it
// is neither moved nor closed here.
TLinhaWorkCheque LinhaMovimento(TQuery *q)
{
    TLinhaWorkCheque l;
    // The keys pass through a double, which holds whole numbers exactly up to 2 to the power of
    // 53.
    l.SequencialMovimento = qint64(q->FieldByName(QStringLiteral("sequencial_movimento_bancario"))->AsFloat());
    l.SequencialConta = qint64(q->FieldByName(QStringLiteral("sequencial_conta_corrente"))->AsFloat());
    l.Documento = q->FieldByName(QStringLiteral("documento"))->AsString();
    l.Nominal = q->FieldByName(QStringLiteral("nominal"))->AsString();
    l.Valor = q->FieldByName(QStringLiteral("valor"))->AsFloat();
    // 1 means the cheque is in the print list. AdicionaMovimento tests this mark to tell a listed
    // row from one that is merely loaded.
    l.Imprime = 1;
    l.Recibo = q->FieldByName(QStringLiteral("imprime_recibo"))->AsInteger();
    l.Data = q->FieldByName(QStringLiteral("data"))->AsDateTime();
    return l;
}

} // namespace

// Builds the controls and wires their events; no data is read here. The work rows are loaded in
// FormCreate, and the grid shows them through DS_Work_Cheque.
TF_Impressao_Cheque_Drobana::TF_Impressao_Cheque_Drobana(TComponent *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Impressao_Cheque_Drobana"));
    SetCaption(QStringLiteral("Impressão dos Cheques"));
    resize(720, 520);

    auto numero = [this](const QString &nome, int x, int y, int w) {
        auto *e = CriaControle<TcxSpinEdit>(this, this, nome);
        e->SetValue(0);
        e->SetBounds(x, y, w, 22);
        return e;
    };
    auto texto = [this](const QString &nome, int x, int y, int w, bool soLeitura) {
        auto *e = CriaControle<TEdit>(this, this, nome);
        e->SetBounds(x, y, w, 22);
        e->SetReadOnly(soLeitura);
        return e;
    };
    auto botao = [this](const QString &nome, const QString &titulo, int x, int y, int w) {
        auto *b = CriaControle<TSpeedButton>(this, this, nome);
        b->SetCaption(titulo);
        b->SetBounds(x, y, w, 24);
        return b;
    };
    auto rotulo = [this](const QString &nome, const QString &titulo, int x, int y) {
        auto *l = CriaControle<TLabel>(this, this, nome);
        l->SetCaption(titulo);
        l->SetBounds(x, y, 80, 16);
        return l;
    };
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Banco"), 8, 52);
    AdrockSpinEdit1 = numero(QStringLiteral("AdrockSpinEdit1"), 90, 50, 70);
    b_conta = botao(QStringLiteral("b_conta"), QStringLiteral("..."), 164, 49, 24);
    Edit2 = texto(QStringLiteral("Edit2"), 192, 50, 300, true);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Agência"), 8, 80);
    Edit1 = texto(QStringLiteral("Edit1"), 90, 78, 70, false);
    SpeedButton3 = botao(QStringLiteral("SpeedButton3"), QStringLiteral("..."), 164, 77, 24);
    Edit3 = texto(QStringLiteral("Edit3"), 192, 78, 300, true);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Conta"), 8, 108);
    AdrockSpinEdit2 = numero(QStringLiteral("AdrockSpinEdit2"), 90, 106, 70);
    SpeedButton4 = botao(QStringLiteral("SpeedButton4"), QStringLiteral("..."), 164, 105, 24);
    Edit4 = texto(QStringLiteral("Edit4"), 192, 106, 300, true);
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Inicial"), 510, 52);
    AdrockSpinEdit3 = numero(QStringLiteral("AdrockSpinEdit3"), 580, 50, 110);
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("Final"), 510, 80);
    AdrockSpinEdit4 = numero(QStringLiteral("AdrockSpinEdit4"), 580, 78, 110);
    // The range starts as 0 to 999999. AdrockSpinEdit1Exit puts the same two values back whenever
    // the bank field is left.
    AdrockSpinEdit4->SetValue(999999);
    b_executa = botao(QStringLiteral("b_executa"), QStringLiteral("Executa"), 580, 105, 110);
    b_executa->SetHint(QStringLiteral("Executa a consulta"));

    B_Print = botao(QStringLiteral("B_Print"), QStringLiteral("&Cheque"), 8, 140, 80);
    b_verso = botao(QStringLiteral("b_verso"), QStringLiteral("&Verso"), 92, 140, 80);
    SpeedButton1 = botao(QStringLiteral("SpeedButton1"), QStringLiteral("Cóp&ia "), 176, 140, 80);
    b_relacao = botao(QStringLiteral("b_relacao"), QStringLiteral("&Relação"), 260, 140, 80);
    SpeedButton2 = botao(QStringLiteral("SpeedButton2"), QStringLiteral("Reci&bo"), 344, 140, 80);
    B_selecionar = botao(QStringLiteral("B_selecionar"), QStringLiteral("Selecio&nar Todos"), 428, 140, 120);
    b_adiciona = botao(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"), 8, 440, 90);
    b_modifica = botao(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), 102, 440, 90);
    b_exclui = botao(QStringLiteral("b_exclui"), QStringLiteral("&Exclui"), 196, 440, 90);
    Label6 = rotulo(QStringLiteral("Label6"), QStringLiteral("Valor Total"), 470, 444);
    DBEdit1 = texto(QStringLiteral("DBEdit1"), 560, 440, 130, true);

    TB_Work_Cheque = new TWorkCheque(this);
    DS_Work_Cheque = new TDataSource(this);
    DS_Work_Cheque->SetName(QStringLiteral("DS_Work_Cheque"));
    DS_Work_Cheque->SetDataSet(TB_Work_Cheque);
    DBGrid1 = CriaControle<TDBGrid>(this, this, QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 172, 682, 260);
    DBGrid1->SetReadOnly(true);
    // Several rows can be marked at once; Selecionados reads these marks and RecarregaLista
    // restores them.
    DBGrid1->SetMultiSelect(true);
    DBGrid1->AddColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"));
    DBGrid1->AddColumn(QStringLiteral("NOMINAL"), QStringLiteral("NOMINAL"));
    DBGrid1->AddColumn(QStringLiteral("VALOR"), QStringLiteral("VALOR"));
    DBGrid1->SetDataSource(DS_Work_Cheque);
    TB_Work_Cheque->AfterOpen = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };

    Q_Aux = new TQuery(this);
    Q_Aux->SetDatabaseName(QStringLiteral("Data_Base"));
    RDprint1 = new TRDprint(this);
    RDprint1->SetName(QStringLiteral("RDprint1"));

    AdrockSpinEdit1->OnExit = [this](TObject *s) { AdrockSpinEdit1Exit(s); };
    Edit1->OnExit = [this](TObject *s) { Edit1Exit(s); };
    AdrockSpinEdit2->OnExit = [this](TObject *s) { AdrockSpinEdit2Exit(s); };
    b_executa->OnClick = [this](TObject *s) { b_executaClick(s); };
    b_exclui->OnClick = [this](TObject *s) { b_excluiClick(s); };
    b_adiciona->OnClick = [this](TObject *s) { b_adicionaClick(s); };
    b_modifica->OnClick = [this](TObject *s) { b_modificaClick(s); };
    DBGrid1->OnDblClick = [this](TObject *s) { DBGrid1DblClick(s); };
    B_selecionar->OnClick = [this](TObject *s) { B_selecionarClick(s); };
    b_conta->OnClick = [this](TObject *s) { b_contaClick(s); };
    SpeedButton3->OnClick = [this](TObject *s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](TObject *s) { SpeedButton4Click(s); };
    B_Print->OnClick = [this](TObject *s) { B_PrintClick(s); };
    b_verso->OnClick = [this](TObject *s) { b_versoClick(s); };
    b_relacao->OnClick = [this](TObject *s) { b_relacaoClick(s); };
    SpeedButton2->OnClick = [this](TObject *s) { SpeedButton2Click(s); };
    SpeedButton1->OnClick = [this](TObject *s) { SpeedButton1Click(s); };
}

// Returns the window's one helper query, closed and with the new text, for the caller to set
// parameters and open. As it is shared, a second call discards the first result: values still
// needed must be copied out before another method that uses it runs.
TQuery *TF_Impressao_Cheque_Drobana::Consulta(const QString &Sql)
{
    Q_Aux->Close();
    Q_Aux->SQL->SetText(Sql);
    return Q_Aux;
}

void TF_Impressao_Cheque_Drobana::FormCreate(TObject *Sender)
{
    TF_Single_Form::FormCreate(Sender);
    // These buttons act on listed cheques, so they stay off until RegraBotoes finds rows for the
    // chosen account. Executa and Adiciona remain usable.
    for (TSpeedButton *b :
         {B_Print, SpeedButton1, b_modifica, b_exclui, SpeedButton2, b_verso, b_relacao, B_selecionar})
        b->SetEnabled(false);
    // The work rows: every unprinted cheque of every account.
    TQuery *q = Consulta(SelectMovimento +
                         QStringLiteral("where codigo_especie_movimento = 'CHE' and documento = '-' "
                                        "order by documento, nominal, sequencial_movimento_bancario"));
    q->Open();
    TB_Work_Cheque->Linhas.clear();
    for (q->First(); !q->Eof(); q->Next())
        TB_Work_Cheque->Linhas.push_back(LinhaMovimento(q));
    q->Close();
    // The rows of all accounts are loaded unfiltered; AtualizaLista turns the filter on once an
    // account is chosen.
    TB_Work_Cheque->Filtered = false;
    // Created once for the life of the window and bound to the work rows, so b_modificaClick can
    // reuse it. FormDestroy frees it.
    F_Modifica = CreateForm<TF_Impressao_Cheque_Modifica_Drobana>(this, DS_Work_Cheque);
}

// Puts a cheque in the list and returns false if it was there already. It changes the work rows
// alone, so the caller has to follow up with AtualizaLista, as the add dialog does.
bool TF_Impressao_Cheque_Drobana::AdicionaMovimento(qint64 SequencialMovimento)
{
    if (TLinhaWorkCheque *l = TB_Work_Cheque->Localiza(SequencialMovimento)) {
        // A known row that is not marked is marked again instead of being read anew. This keeps
        // one row per key and whatever values the row holds.
        if (l->Imprime == 1)
            return false;
        l->Imprime = 1;
        return true;
    }
    TQuery *q = Consulta(SelectMovimento + QStringLiteral("where sequencial_movimento_bancario = :seq"));
    q->ParamByName(QStringLiteral("seq"))->SetAsFloat(double(SequencialMovimento));
    q->Open();
    if (!q->IsEmpty())
        TB_Work_Cheque->Linhas.push_back(LinhaMovimento(q));
    q->Close();
    return true;
}

// Refreshes the grid without losing the user's marks. These are remembered by cheque key, because
// a row number may belong to another cheque after the refresh: if row 0 disappears, the cheque
// marked at row 1 moves to row 0 and is marked there.
void TF_Impressao_Cheque_Drobana::RecarregaLista()
{
    // The marks are the cheques': those still listed stay marked.
    const QList<qint64> marcados = Selecionados();
    // The keys must be collected before this line; afterwards the old row numbers can no longer be
    // translated.
    TB_Work_Cheque->Refresh();
    if (marcados.isEmpty())
        return;
    const TField *seq = TB_Work_Cheque->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"));
    for (int row = 0; row < TB_Work_Cheque->RecordCount(); ++row)
        if (marcados.contains(qint64(seq->ValueAt(row).toDouble())))
            DBGrid1->SelectRow(row);
}

// The single way to bring the window in line with seq_conta and the work rows. The filter has to
// be set before the reload, and the total and the buttons follow for the same account.
void TF_Impressao_Cheque_Drobana::AtualizaLista()
{
    TB_Work_Cheque->ContaFiltro = seq_conta;
    TB_Work_Cheque->Filtered = true;
    RecarregaLista();
    AtualizaTotal();
    RegraBotoes();
}

void TF_Impressao_Cheque_Drobana::b_adicionaClick(TObject *)
{
    // Focus goes to the grid first, so a box still being edited is left, and its exit handler
    // runs, before the dialog opens.
    if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
    auto *dialogo = CreateForm<TF_Impressao_Cheque_Adiciona_Drobana>(this, this);
    // The destructor frees the dialog on every way out, including an exception thrown while it is
    // shown.
    struct Libera {
        TF_Impressao_Cheque_Adiciona_Drobana *d;
        ~Libera() { d->Free(); }
    } libera{dialogo};
    dialogo->ShowModal();
    // Refreshes once more after closing, whether or not a cheque was added.
    AtualizaLista();
}

void TF_Impressao_Cheque_Drobana::b_modificaClick(TObject *)
{
    if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
    // With no current row there is nothing to change and the dialog is not called.
    if (TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty())
        F_Modifica->AlteraRegistro(TB_Work_Cheque);
    // The amount may have been edited, so the total is worked out again.
    AtualizaTotal();
}

// A double click does not pass through the button, so its enabled state is tested here; otherwise
// an empty list would react too.
void TF_Impressao_Cheque_Drobana::DBGrid1DblClick(TObject *Sender)
{
    if (b_modifica->Enabled())
        b_modificaClick(Sender);
}

void TF_Impressao_Cheque_Drobana::FormDestroy(TObject *Sender)
{
    TF_Single_Form::FormDestroy(Sender);
    // The table is closed before its rows are cleared, so it is not left open on rows that are
    // gone.
    TB_Work_Cheque->Close();
    TB_Work_Cheque->Linhas.clear();
    // The pointer is reset after the release, so running this a second time does not free the
    // window twice.
    if (F_Modifica) {
        F_Modifica->Free();
        F_Modifica = nullptr;
    }
}

// Leaving the bank field shows the bank's name and then fills in its default account, if it has
// one, by running the exit steps of branch and account in turn. Bank 0 means none chosen and stops
// after the number range is reset.
void TF_Impressao_Cheque_Drobana::AdrockSpinEdit1Exit(TObject *)
{
    // The first number goes back to 0 because AdrockSpinEdit2Exit suggests one only while it is 0;
    // a number left from the previous account would otherwise stay.
    AdrockSpinEdit3->SetValue(0);
    AdrockSpinEdit4->SetValue(999999);
    const qint64 banco = qint64(AdrockSpinEdit1->Value());
    if (banco == 0)
        return;
    TQuery *q = Consulta(QStringLiteral("select nome, codigo_banco, sequencial_conta_corrente from KORVA_FIN.BANCO "
                                        "where codigo_banco = :codigo_banco"));
    q->ParamByName(QStringLiteral("codigo_banco"))->SetAsInteger(banco);
    q->Open();
    if (q->IsEmpty()) {
        q->Close();
        MessageBox(QStringLiteral("Banco Inexistente !"), Caption(), MB_OK | MB_ICONERROR);
        AdrockSpinEdit1->SetFocus();
        return;
    }
    Edit2->SetText(q->FieldByName(QStringLiteral("nome"))->AsString());
    // Copied before the close, since the shared query is about to be used for the default account.
    const QVariant contaPadrao = q->FieldByName(QStringLiteral("sequencial_conta_corrente"))->Value();
    q->Close();
    // Branch and account belong to the bank, so those of the previous bank are cleared before the
    // default is looked up. A bank without a default account leaves them blank to be filled in.
    Edit1->SetText(QString());
    Edit3->SetText(QString());
    AdrockSpinEdit2->SetValue(0);
    Edit4->SetText(QString());
    if (contaPadrao.isNull())
        return;
    q = Consulta(QStringLiteral("select a.codigo_agencia, c.numero_conta from KORVA_FIN.CONTA_CORRENTE c, "
                                "KORVA_FIN.AGENCIA a where a.sequencial_agencia = c.sequencial_agencia "
                                "and c.sequencial_conta_corrente = :conta"));
    q->ParamByName(QStringLiteral("conta"))->SetAsFloat(contaPadrao.toDouble());
    q->Open();
    if (q->IsEmpty()) {
        q->Close();
        return;
    }
    // Both values are taken out now, because Edit1Exit runs its own statement on the same query.
    const QString agencia = q->FieldByName(QStringLiteral("codigo_agencia"))->AsString();
    const double numeroConta = StrToFloat(q->FieldByName(QStringLiteral("numero_conta"))->AsString());
    q->Close();
    Edit1->SetText(agencia);
    // The branch has to be resolved first: it sets FSequencialAgencia, which the account search in
    // AdrockSpinEdit2Exit filters by. Setting the values from code does not fire the exit events,
    // hence the direct calls.
    Edit1Exit(Edit1);
    AdrockSpinEdit2->SetValue(numeroConta);
    AdrockSpinEdit2Exit(AdrockSpinEdit2);
}

// Finds the branch by its code within the chosen bank, as the search needs both, and keeps its key
// for the account search.
void TF_Impressao_Cheque_Drobana::Edit1Exit(TObject *)
{
    // Cleared at the start, so an empty or unknown code does not leave the key of the branch
    // chosen before.
    FSequencialAgencia = 0;
    if (Edit1->Text().isEmpty())
        return;
    TQuery *q = Consulta(QStringLiteral("select nome, sequencial_agencia from KORVA_FIN.AGENCIA "
                                        "where codigo_banco = :codigo_banco and codigo_agencia = :codigo_agencia"));
    q->ParamByName(QStringLiteral("codigo_banco"))->SetAsInteger(qint64(AdrockSpinEdit1->Value()));
    q->ParamByName(QStringLiteral("codigo_agencia"))->SetAsString(Edit1->Text());
    q->Open();
    if (q->IsEmpty()) {
        q->Close();
        MessageBox(QStringLiteral("Agência Inexistente !"), Caption(), MB_OK | MB_ICONERROR);
        Edit1->SetFocus();
        return;
    }
    FSequencialAgencia = qint64(q->FieldByName(QStringLiteral("sequencial_agencia"))->AsFloat());
    Edit3->SetText(q->FieldByName(QStringLiteral("nome"))->AsString());
    q->Close();
}

// Turns the typed account number into seq_conta, which the list, the total and the buttons are
// based on, and suggests the first cheque number. The search covers the current company's accounts
// in the branch held in FSequencialAgencia.
void TF_Impressao_Cheque_Drobana::AdrockSpinEdit2Exit(TObject *)
{
    // Reset first: 0 stands for no account, and the test after the loop relies on it to tell that
    // nothing matched.
    seq_conta = 0;
    const qint64 numero = qint64(AdrockSpinEdit2->Value());
    if (numero == 0)
        return;
    // The account number is text in the table: compared as a number, as typed.
    TQuery *q =
        Consulta(QStringLiteral("select nome, sequencial_conta_corrente, numero_conta from KORVA_FIN.CONTA_CORRENTE "
                                "where sequencial_agencia = :agencia and codigo_empresa = :empresa"));
    q->ParamByName(QStringLiteral("agencia"))->SetAsInteger(FSequencialAgencia);
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(EmpresaAtual().toDouble());
    q->Open();
    QString nome;
    for (q->First(); !q->Eof(); q->Next()) {
        bool ok = false;
        // Typed 123 matches a stored " 00123", since blanks and leading zeros drop out. A text
        // that is not a plain number, such as "12-3", sets ok to false and is passed over.
        if (q->FieldByName(QStringLiteral("numero_conta"))->AsString().trimmed().toLongLong(&ok) == numero && ok) {
            seq_conta = qint64(q->FieldByName(QStringLiteral("sequencial_conta_corrente"))->AsFloat());
            nome = q->FieldByName(QStringLiteral("nome"))->AsString();
            break;
        }
    }
    q->Close();
    if (seq_conta == 0) {
        MessageBox(QStringLiteral("Conta Inexistente !"), Caption(), MB_OK | MB_ICONERROR);
        AdrockSpinEdit2->SetFocus();
        return;
    }
    Edit4->SetText(nome);
    // A first number that is already filled in is kept, so running this again from Executa does
    // not overwrite it.
    if (AdrockSpinEdit3->Value() != 0)
        return;
    // The next number is the highest as a number: "10" comes after "9".
    q = Consulta(QStringLiteral("select documento from KORVA_FIN.MOVIMENTO_BANCARIO "
                                "where sequencial_conta_corrente = :conta and codigo_especie_movimento = 'CHE' "
                                "and documento <> '-'"));
    q->ParamByName(QStringLiteral("conta"))->SetAsFloat(double(seq_conta));
    q->Open();
    // algum tells an account without printed cheques from one that has them. The first number read
    // is taken as it is, and later ones replace it when higher.
    bool algum = false;
    qint64 maior = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const qint64 n = StrToInt64(q->FieldByName(QStringLiteral("documento"))->AsString());
        maior = algum ? std::max(maior, n) : n;
        algum = true;
    }
    q->Close();
    // With documents 99 and 100 the highest is 100 and 101 is suggested. When there are none the
    // field stays at 0.
    if (algum)
        AdrockSpinEdit3->SetValue(double(maior + 1));
}

// Depends on seq_conta and the work rows, so it has to run after either changes. With no row
// listed for the account all eight buttons are off.
void TF_Impressao_Cheque_Drobana::RegraBotoes()
{
    const bool temLinhas = TB_Work_Cheque->Listados(seq_conta) > 0;
    for (TSpeedButton *b :
         {B_Print, SpeedButton1, b_modifica, b_exclui, SpeedButton2, b_verso, b_relacao, B_selecionar})
        b->SetEnabled(temLinhas);
}

void TF_Impressao_Cheque_Drobana::AtualizaTotal()
{
    // Adds up the account's work rows, not the marked ones, and shows the sum in the format the
    // grid uses for the amounts.
    DBEdit1->SetText(FormatFloatBR(QStringLiteral("###,###,##0.00"), TB_Work_Cheque->Total(seq_conta)));
}

void TF_Impressao_Cheque_Drobana::b_executaClick(TObject *)
{
    // The account is resolved again, so the list follows the number now in the box even if its
    // exit handler has not run. If none is found seq_conta is 0, and the list is filtered by that.
    AdrockSpinEdit2Exit(AdrockSpinEdit2);
    AtualizaLista();
}

void TF_Impressao_Cheque_Drobana::b_excluiClick(TObject *)
{
    if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
    // The question comes first; the row is then removed only on a yes and if there is a current
    // one.
    if (MessageBox(QStringLiteral("Deseja excluir o registro ?"), Caption(), MB_YESNO | MB_ICONQUESTION) == IDYES &&
        TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty()) {
        TB_Work_Cheque->Delete();
    }
    // Deleting the last row of the account has to switch the buttons off, so they are set again
    // along with the total.
    RegraBotoes();
    AtualizaTotal();
}

void TF_Impressao_Cheque_Drobana::B_selecionarClick(TObject *)
{
    if (!TB_Work_Cheque->Active())
        return;
    // RecNo counts from 1 and the grid's rows from 0, so record 1 marks row 0. The filter applies
    // to the walk, so what gets marked is what is listed. The cursor ends up after the last row.
    for (TB_Work_Cheque->First(); !TB_Work_Cheque->Eof(); TB_Work_Cheque->Next())
        DBGrid1->SelectRow(TB_Work_Cheque->RecNo() - 1);
}

// Returns cheque keys instead of row numbers, so the result stays usable after a refresh. It is
// empty when the table is closed or nothing is marked.
QList<qint64> TF_Impressao_Cheque_Drobana::Selecionados() const
{
    QList<qint64> chaves;
    if (!TB_Work_Cheque->Active())
        return chaves;
    const TField *seq = TB_Work_Cheque->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"));
    for (int row : DBGrid1->SelectedRows())
        chaves << qint64(seq->ValueAt(row).toDouble());
    return chaves;
}

namespace {
// The first-generation look-up with the typed text bound as :wordsearch.
QVariant Pesquisa(const QString &Sql, const std::function<void(TQuery *)> &Parametros)
{
    // The search window is shared by the whole program, so its text, result column and word search
    // are set afresh here. Parameters come after the text that declares them. Parametros may be
    // empty when :wordsearch is the sole parameter. The callers put the wanted value in the first
    // column and take a null result as nothing chosen.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL->SetText(Sql);
    if (Parametros)
        Parametros(F_PesquisaGlobal->Query);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}
} // namespace

void TF_Impressao_Cheque_Drobana::b_contaClick(TObject *)
{
    AdrockSpinEdit1->SetFocus();
    const QVariant v = Pesquisa(QStringLiteral("select CODIGO_BANCO \"Código\", NOME \"Nome do Banco\" "
                                               "from KORVA_FIN.BANCO where Upper(NOME) like :wordsearch"),
                                nullptr);
    if (v.isNull())
        return;
    AdrockSpinEdit1->SetValue(v.toDouble());
    // A value set from code does not leave the field, so the exit steps are run by hand, which
    // also load the bank's default account.
    AdrockSpinEdit1Exit(AdrockSpinEdit1);
}

void TF_Impressao_Cheque_Drobana::SpeedButton3Click(TObject *)
{
    // The focus moves before the bank is read: if the bank box was being edited, leaving it runs
    // its exit steps first.
    Edit1->SetFocus();
    const qint64 banco = qint64(AdrockSpinEdit1->Value());
    const QVariant v = Pesquisa(QStringLiteral("select Codigo_Agencia \"Código\", Nome \"Nome\" from KORVA_FIN.AGENCIA "
                                               "where Codigo_Banco = :banco and Upper(Nome) like :wordsearch "
                                               "order by Codigo_Agencia"),
                                [banco](TQuery *q) { q->ParamByName(QStringLiteral("banco"))->SetAsInteger(banco); });
    if (v.isNull())
        return;
    Edit1->SetText(v.toString());
    Edit1Exit(Edit1);
}

void TF_Impressao_Cheque_Drobana::SpeedButton4Click(TObject *)
{
    // The order matters: moving the focus out of the branch box runs Edit1Exit, which sets the
    // FSequencialAgencia read on the next line.
    AdrockSpinEdit2->SetFocus();
    const qint64 agencia = FSequencialAgencia;
    const double empresa = EmpresaAtual().toDouble();
    const QVariant v = Pesquisa(QStringLiteral("select Numero_Conta \"Nro. da Conta\", Nome \"Nome\" "
                                               "from KORVA_FIN.CONTA_CORRENTE where Sequencial_Agencia = :agencia "
                                               "and Codigo_Empresa = :empresa and Upper(Nome) like :wordsearch "
                                               "order by Numero_Conta"),
                                [agencia, empresa](TQuery *q) {
                                    q->ParamByName(QStringLiteral("agencia"))->SetAsInteger(agencia);
                                    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
                                });
    if (v.isNull())
        return;
    // The account number arrives as text and the box takes a number. AdrockSpinEdit2Exit then
    // finds the account by that number and sets seq_conta.
    AdrockSpinEdit2->SetValue(StrToFloat(v.toString()));
    AdrockSpinEdit2Exit(AdrockSpinEdit2);
}

// Entry point for opening the window from outside. The first argument is not used; Modal is passed
// on to ExportaJanela.
KORVAFIN_EXPORT void ex_impressao_cheque_drobana(std::int32_t, bool Modal)
{
    ExportaJanela(F_Impressao_Cheque_Drobana, Modal);
}
