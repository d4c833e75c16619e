/*
 * Runs the window where a user picks a paying account, ticks open titles, groups them in a batch,
 * and sends or dissolves it. A search fills the title list and the account's open batches;
 * GravaLote checks the ticked methods again and writes the batch in one transaction; sending goes
 * through ProcessaRemessaHost, and the batch's row then tells whether it went out. The window and
 * its queries share the host's session, so each write commits or rolls back before control
 * returns. The account each list was made for is remembered, so that a changed choice cannot mix
 * accounts.
 */
#include "u_lote_pagamento.h"

#include "host_database.h"
#include "host_saida.h"
#include "platform/data/formatsettings.h"
#include "platform/data/tdatasource.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/editors.h"
#include "platform/ui/stdctrls.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>

namespace {

// The company's paying accounts that have remittance settings, with the layout of their file.
const char *kContas = R"(SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.CODIGO_EMPRESA, C.CODIGO_BANCO, C.CODIGO_AGENCIA,
       C.NUMERO_CONTA, C.DIGITO_CONTA, C.NOME, B.NOME NOME_BANCO,
       NVL(PR.LEIAUTE_PAGFOR, B.LEIAUTE_PAGFOR) LEIAUTE_PAGFOR
  FROM KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO PR
  JOIN KORVA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = PR.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
 WHERE C.CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA
 ORDER BY C.CODIGO_BANCO, C.SEQUENCIAL_CONTA_CORRENTE)";

// A payment method not yet in any batch: an item names it, or (items of old) its whole title.
const char *kForaDeLote = R"(NOT EXISTS (SELECT 1 FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I
                    WHERE I.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
                      AND (I.ID_TITULO_PAGAR_MODALIDADE IS NULL
                           OR I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE)))";

// A method the account's file can carry. A CNAB 240 file puts each payment in the lote of
// its service type, so a method without one has no place there (the run refuses it); a
// method with one was captured for the CNAB 240 file of its bank, and where the bank has
// a CNAB 240 account beside this one it belongs there.
const char *kCabeNoArquivo = R"((NVL(:LEIAUTE_PAGFOR, '-') <> 'CNAB 240' OR LENGTH(TRIM(M.FINALIDADE_DOC)) > 0)
   AND (NVL(:LEIAUTE_PAGFOR, '-') = 'CNAB 240' OR NVL(LENGTH(TRIM(M.FINALIDADE_DOC)), 0) = 0
        OR NOT EXISTS (SELECT 1 FROM KORVA_FIN.CONTA_CORRENTE C
                         JOIN KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO PR
                           ON PR.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE
                         LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
                        WHERE C.CODIGO_BANCO = :CODIGO_BANCO AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
                          AND NVL(PR.LEIAUTE_PAGFOR, B.LEIAUTE_PAGFOR) = 'CNAB 240')))";

// The open titles of the account's company whose payment method is on the account's bank
// and fits its file.
QString SqlTitulos()
{
    // Lists payment methods, not titles: a title with two methods gives two rows. MARCADO starts
    // as 'N' and exists only in the result, where the grid changes it. The amount is the method's
    // own, else the title's VALOR, else VALOR_TITULO. Both fragments joined in refer to the method
    // table as M, so any query that takes them must keep that alias. A null layout counts as '-',
    // that is, as not CNAB 240: such an account is offered the methods without FINALIDADE_DOC, and
    // those with one only when the bank has no CNAB 240 account in the company.
    return QStringLiteral(
               "SELECT 'N' MARCADO, M.ID_TITULO_PAGAR_MODALIDADE, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO,\n"
               "       F.RAZAO_SOCIAL FORNECEDOR, T.DATA_VENCIMENTO, M.MODALIDADE_PAGAMENTO,\n"
               "       NVL(M.VALOR, NVL(T.VALOR, T.VALOR_TITULO)) VALOR_PAGAMENTO\n"
               "  FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M\n"
               "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
               "  JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
               " WHERE M.CODIGO_BANCO_MODALIDADE = :CODIGO_BANCO\n"
               "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
               "   AND T.DATA_BAIXA IS NULL\n"
               "   AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'\n"
               "   AND NVL(M.VALOR, NVL(T.VALOR, T.VALOR_TITULO)) > 0\n"
               "   AND ") +
        QLatin1String(kCabeNoArquivo) + QStringLiteral("\n   AND ") + QLatin1String(kForaDeLote) +
        QStringLiteral("\n ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO, M.ID_TITULO_PAGAR_MODALIDADE");
}

// An amount in whole cents, as the bank files carry it.
TCentavos Centavos(double v)
{
    return TCentavos::MascaraMetadeAfastada(v);
}

QString Dinheiro(TCentavos Valor)
{
    return FormatFloat(QStringLiteral("#,##0.00"), Valor.Reais());
}
// A new batch's key: the sequence's next value, or past the stored batches when rows were
// stored without it (the demo, another host, an import). A value drawn is used up, a failed
// batch's too: the next attempt gets a new key.
qint64 NovaChaveLote(OracleSqliteConnection &s)
{
    // Rows[0] can be read without a check: a NEXTVAL from DUAL gives one row, and so does an
    // aggregate without GROUP BY, even over an empty table.
    const qint64 proximo =
        s.Execute(QStringLiteral("SELECT KORVA_FIN.SQ_PAGAMENTO_ELETRONICO.NEXTVAL FROM DUAL")).Rows[0][0].toLongLong();
    const qint64 maior =
        s.Execute(QStringLiteral("SELECT NVL(MAX(SEQUENCIAL_PAGAMENTO), 0) FROM KORVA_FIN.PAGAMENTO_ELETRONICO"))
            .Rows[0][0]
            .toLongLong();
    // With 5 from the sequence and 12 as the highest stored key, the batch gets 13; with 20 and 12
    // it gets 20. The highest key must not change until the insert, so this runs under the lock of
    // TravaConta.
    return std::max(proximo, maior + 1);
}

// The ticked payment methods of the list, in its order.
QList<qint64> IdsMarcados(TDataSet *Titulos)
{
    // Rows are read by number, with no First and Next loop, so the order of the ids is the order
    // of the list. 'S' is the value the grid's check box writes.
    TField *m = Titulos->FieldByName(QStringLiteral("MARCADO"));
    TField *id = Titulos->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"));
    QList<qint64> ids;
    for (int r = 0; r < Titulos->RecordCount(); ++r)
        if (m->ValueAt(r).toString() == u"S")
            ids << id->ValueAt(r).toLongLong();
    return ids;
}

// A row's value by its column's name.
QVariant Coluna(const SqlResult &r, int Linha, const char *Nome)
{
    // Names are compared without regard to case. Linha is not checked here, so the caller has to
    // know that the row exists.
    for (int c = 0; c < r.Columns.size(); ++c)
        if (r.Columns[c].Name.compare(QLatin1String(Nome), Qt::CaseInsensitive) == 0)
            return r.Rows[Linha][c];
    throw Exception(QStringLiteral("A consulta não tem a coluna %1").arg(QLatin1String(Nome)));
}

// A ticked payment method as the database holds it now.
struct TMetodoMarcado {
    // While this is false, only Titulo is filled, with the method's id, and the other fields keep
    // their defaults.
    bool Existe = false;
    QString Titulo;
    double SequencialTitulo = 0;
    TCentavos Valor;
    bool Baixado = false;
    bool Livre = false; // in no batch yet
};

// Reads a method afresh, since the list on the screen may be old. GravaLote calls it after
// TravaConta, so what it finds still holds when the item is written.
TMetodoMarcado LeMetodo(OracleSqliteConnection &s, qint64 Id)
{
    const SqlResult r = s.Execute(QStringLiteral("SELECT T.NUMERO_TITULO, M.SEQUENCIAL_TITULO_PAGAR, "
                                                 "NVL(M.VALOR, NVL(T.VALOR, T.VALOR_TITULO)) VALOR, T.DATA_BAIXA, "
                                                 "(SELECT 1 FROM DUAL WHERE ") +
                                      QLatin1String(kForaDeLote) +
                                      QStringLiteral(") LIVRE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M "
                                                     "JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = "
                                                     "M.SEQUENCIAL_TITULO_PAGAR "
                                                     "WHERE M.ID_TITULO_PAGAR_MODALIDADE = :ID"),
                                  {{QStringLiteral("ID"), ftFloat, double(Id)}});
    TMetodoMarcado m;
    // The method was deleted after the list was made. Its id stands in for the title's number, so
    // the message to the user still has something to name.
    if (r.Rows.isEmpty()) {
        m.Titulo = QString::number(Id);
        return m;
    }
    m.Existe = true;
    m.Titulo = Coluna(r, 0, "NUMERO_TITULO").toString();
    m.SequencialTitulo = Coluna(r, 0, "SEQUENCIAL_TITULO_PAGAR").toDouble();
    // The amount follows the same order of choice as in SqlTitulos; keep the two alike, or a batch
    // would hold other amounts than the list showed.
    m.Valor = Centavos(Coluna(r, 0, "VALOR").toDouble());
    m.Baixado = !Coluna(r, 0, "DATA_BAIXA").isNull();
    // The inner SELECT gives 1 when no batch holds the method and no row, thus null, when one
    // does. Not null therefore means free.
    m.Livre = !Coluna(r, 0, "LIVRE").isNull();
    return m;
}

// The first write holds the database's write lock until the commit: a batch made at the
// same time elsewhere is seen whole by the checks after it, or waits for this one.
void TravaConta(OracleSqliteConnection &s, qint64 Conta)
{
    // The column is set to itself: no data changes, and the write is there for the lock it takes.
    // It has to come before the first LeMetodo, or a method could be taken elsewhere between its
    // check and its insert.
    s.Execute(QStringLiteral("UPDATE KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET SEQUENCIAL_CONTA_CORRENTE = "
                             "SEQUENCIAL_CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C"),
              {{QStringLiteral("C"), ftFloat, double(Conta)}});
}

// The batch's row, open, numbered after the company's last; its key.
qint64 AbreLote(OracleSqliteConnection &s, qint64 Conta, const QDateTime &Data)
{
    // The company is copied from the account's own row, so the two cannot disagree.
    // NUMERO_PAGAMENTO counts within the company: after a highest number of 41 comes 42, and the
    // first batch gets 1. NOME_ARQUIVO stays null, which CarregaLotes and B_DesfazClick take,
    // together with SITUACAO, as the sign of a batch not yet sent.
    const qint64 lote = NovaChaveLote(s);
    s.Execute(QStringLiteral("INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
                             "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) "
                             "SELECT :L, C.CODIGO_EMPRESA, C.SEQUENCIAL_CONTA_CORRENTE, "
                             "(SELECT NVL(MAX(P.NUMERO_PAGAMENTO), 0) + 1 FROM KORVA_FIN.PAGAMENTO_ELETRONICO P "
                             "WHERE P.CODIGO_EMPRESA = C.CODIGO_EMPRESA), :D, 'A' "
                             "FROM KORVA_FIN.CONTA_CORRENTE C WHERE C.SEQUENCIAL_CONTA_CORRENTE = :C"),
              {{QStringLiteral("L"), ftFloat, double(lote)},
               {QStringLiteral("D"), ftDateTime, Data},
               {QStringLiteral("C"), ftFloat, double(Conta)}});
    return lote;
}

void PoeItem(OracleSqliteConnection &s, qint64 Lote, const TMetodoMarcado &Metodo, qint64 Id)
{
    // The method's id goes into the item, so only this method counts as taken: another method of
    // the same title stays free, and both can even go in one batch. An item without the id would
    // hold the whole title.
    s.Execute(QStringLiteral("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                             "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, "
                             "ID_TITULO_PAGAR_MODALIDADE) VALUES (KORVA_FIN.SQ_ITEM_PAGAMENTO.NEXTVAL, :L, :T, "
                             ":V, :ID)"),
              {{QStringLiteral("L"), ftFloat, double(Lote)},
               {QStringLiteral("T"), ftFloat, Metodo.SequencialTitulo},
               {QStringLiteral("V"), ftFloat, Metodo.Valor.Reais()},
               {QStringLiteral("ID"), ftFloat, double(Id)}});
}

// What a batch's writing came to: its key, or the titles that kept it from being made.
struct TLoteGravado {
    // Stays 0 when no batch was made, whether methods were refused or none were given.
    qint64 Lote = 0;
    QStringList JaEmLote;
};

// The batch of the ticked methods in one transaction, committed only whole: a method gone,
// settled or put in a batch since the list was made rolls it all back.
TLoteGravado GravaLote(OracleSqliteConnection &s, qint64 Conta, const QDate &Dia, const QList<qint64> &Ids)
{
    // Midnight UTC: the payment day alone, with no time of day and no local offset that could move
    // it to the day before.
    const QDateTime data(Dia, QTime(0, 0), Qt::UTC);
    TLoteGravado g;
    try {
        // Must stay the first statement of the transaction; the checks in the loop rely on its
        // lock.
        TravaConta(s, Conta);
        for (qint64 id : Ids) {
            const TMetodoMarcado m = LeMetodo(s, id);
            // A refused method does not end the loop: the rest are still checked, so that the user
            // gets the full list of titles in one message. A title with two refused methods is
            // named once.
            if (!m.Existe || m.Baixado || !m.Livre) {
                if (!g.JaEmLote.contains(m.Titulo))
                    g.JaEmLote << m.Titulo;
                continue;
            }
            // The batch's row is made with the first method that passes, so a run in which none
            // passes never draws a key.
            if (!g.Lote)
                g.Lote = AbreLote(s, Conta, data);
            PoeItem(s, g.Lote, m, id);
        }
        if (!g.JaEmLote.isEmpty()) {
            // Nothing of a batch that would not hold what the user ticked.
            s.Rollback();
            // The key may already have been given to a row that the rollback has just removed, so
            // it must not reach the caller.
            g.Lote = 0;
            return g;
        }
        s.Commit();
    } catch (...) {
        // Undoes the partial batch and gives up the lock before the error goes on to the caller;
        // the session is shared and would otherwise keep the transaction open.
        s.Rollback();
        throw;
    }
    return g;
}
} // namespace

// Builds the window by hand, fills the account list and leaves the title list closed until the
// first search. Host is kept by reference and must outlive the window, while the options are a
// copy that can be changed here.
TF_Lote_Pagamento::TF_Lote_Pagamento(TComponent *AOwner, HostDatabase &Host, const OpcoesRemessa &Opcoes)
    : TForm(AOwner), FHost(Host), FOpcoes(Opcoes), FBase(std::make_unique<TDatabase>())
{
    // The sends' messages are this window's command's.
    FOpcoes.Comando = "lotes";
    SetName(QStringLiteral("F_Lote_Pagamento"));
    SetCaption(QStringLiteral("Lote de Pagamento Eletrônico"));
    SetBounds(0, 0, 900, 472);
    // Each window's queries on its own host session, under a name of its own.
    static int janelas = 0;
    // The counter sets the windows apart: the first uses KORVA_HOST_LOTES_1, the next
    // KORVA_HOST_LOTES_2. Both queries below must get this same name to reach the session.
    const QString base = QStringLiteral("KORVA_HOST_LOTES_%1").arg(++janelas);
    FBase->SetName(QStringLiteral("HostLotes"));
    FBase->SetDatabaseName(base);
    FBase->SetHandle(Host.Session().get());

    Q_Contas = CriaComponente<TQuery>(this, QStringLiteral("Q_Contas"));
    Q_Contas->SetDatabaseName(base);
    Q_Contas->SQL->SetText(QString::fromLatin1(kContas));
    Q_Titulos = CriaComponente<TQuery>(this, QStringLiteral("Q_Titulos"));
    Q_Titulos->SetDatabaseName(base);
    Q_Titulos->SQL->SetText(SqlTitulos());
    // A tick reaches the data set when its row is posted, so the count, the total and the Gerar
    // Lote button are refreshed at that moment.
    Q_Titulos->AfterPost = [this](TDataSet *) { AtualizaMarcados(); };
    DS_Titulos = Fonte(this, "DS_Titulos", Q_Titulos);

    TFileira f{this, this};
    f.Rotulo(QStringLiteral("Conta pagadora:"), 100);
    CB_Conta = f.Poe<TComboBox>("CB_Conta", 420);
    CB_Conta->SetStyle(csDropDownList);
    f.Rotulo(QStringLiteral("Data de pagamento:"), 120);
    DE_Pagamento = f.Poe<TDateEdit>("DE_Pagamento", 80);
    B_Pesquisa = f.Botao("B_Pesquisa", QStringLiteral("&Pesquisar"), 90);
    f.Quebra(32);
    Grid_Titulos = CriaControle<TDBGrid>(this, this, QStringLiteral("Grid_Titulos"), 8, f.y, 884, 330);
    Grid_Titulos->SetDataSource(DS_Titulos);
    // These letters must match those in SqlTitulos, IdsMarcados and Marcados. The tick is the one
    // column that can be edited; the others are read-only, so the list cannot be used to change a
    // title.
    Grid_Titulos->AddColumn(QStringLiteral("MARCADO"), QStringLiteral("Enviar"))
        ->SetCheckBox(QStringLiteral("S"), QStringLiteral("N"));
    Grid_Titulos->AddColumn(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("Chave"))->SetReadOnly(true);
    Grid_Titulos->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Título"))->SetReadOnly(true);
    Grid_Titulos->AddColumn(QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor"))->SetReadOnly(true);
    Grid_Titulos->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"))->SetReadOnly(true);
    Grid_Titulos->AddColumn(QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("Modalidade"))->SetReadOnly(true);
    TColumn *valor = Grid_Titulos->AddColumn(QStringLiteral("VALOR_PAGAMENTO"), QStringLiteral("Valor a pagar"));
    valor->SetReadOnly(true);
    valor->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The grid's 330 pixels and a gap of 6 before the next row.
    f.y += 336;
    f.Rotulo(QStringLiteral("Lote em aberto:"), 100);
    CB_Lote = f.Poe<TComboBox>("CB_Lote", 420);
    CB_Lote->SetStyle(csDropDownList);
    B_Desfaz = f.Botao("B_Desfaz", QStringLiteral("&Desfazer Lote"), 110);
    f.Quebra(32);
    L_Marcados = f.Rotulo(QString(), 300, "L_Marcados");
    L_Lote = f.Rotulo(QString(), 200, "L_Lote");
    // Starts the three buttons at 580: the width of 900, less a margin of 8, less three steps of
    // 104.
    f.x = 900 - 8 - 3 * 104;
    B_GeraLote = f.Botao("B_GeraLote", QStringLiteral("&Gerar Lote"), 100);
    B_Envia = f.Botao("B_Envia", QStringLiteral("&Enviar ao Banco"), 100);
    B_Sair = f.Botao("B_Sair", QStringLiteral("Sai&r"), 100);
    B_Pesquisa->OnClick = [this](TObject *s) { B_PesquisaClick(s); };
    B_GeraLote->OnClick = [this](TObject *s) { B_GeraLoteClick(s); };
    B_Envia->OnClick = [this](TObject *s) { B_EnviaClick(s); };
    B_Desfaz->OnClick = [this](TObject *s) { B_DesfazClick(s); };
    CB_Lote->OnChange = [this](TObject *s) { CB_LoteChange(s); };
    B_Sair->OnClick = [this](TObject *) { SetModalResult(mrCancel); };
    CB_Conta->OnChange = [this](TObject *s) { CB_ContaChange(s); };
    // These buttons wait for something to act on: Gerar Lote for a tick, the other two for a batch
    // in hand.
    B_GeraLote->SetEnabled(false);
    B_Envia->SetEnabled(false);
    B_Desfaz->SetEnabled(false);
    DE_Pagamento->SetDate(QDate::currentDate());

    Q_Contas->Open();
    QStringList itens;
    // FContas and the combo's texts are filled in step, so an index in the combo is also the index
    // of the account's key. Conta relies on this, so neither list may be sorted or filtered alone.
    for (Q_Contas->First(); !Q_Contas->Eof(); Q_Contas->Next()) {
        const auto s = [this](const char *c) { return Q_Contas->FieldByName(QString::fromLatin1(c))->AsString(); };
        FContas << qint64(Q_Contas->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat());
        const QString digito = s("DIGITO_CONTA");
        // Bank code 33 shows as 033, and account 5678 with digit 9 as 5678-9; without a digit the
        // dash goes too. One arg call takes all the values together, so a percent sign in a name
        // is not read as a marker.
        itens << QStringLiteral("%1 %2 - ag. %3 c/c %4%5 (%6)")
                     .arg(s("CODIGO_BANCO").rightJustified(3, u'0'), s("NOME_BANCO"), s("CODIGO_AGENCIA"),
                          s("NUMERO_CONTA"), digito.isEmpty() ? QString() : u'-' + digito, s("NOME"));
    }
    CB_Conta->SetItems(itens);
    if (!itens.isEmpty())
        CB_Conta->SetItemIndex(0);
    AtualizaMarcados();
}

TF_Lote_Pagamento::~TF_Lote_Pagamento() = default;

qint64 TF_Lote_Pagamento::Conta() const
{
    // Gives 0 when no account is chosen, as the combo's index is then -1. The window uses 0 as
    // "none" for accounts and for batches alike.
    const int i = CB_Conta->ItemIndex();
    return i >= 0 && i < FContas.size() ? FContas[i] : 0;
}

// The batch shown is the chosen account's: another account's batch leaves the window.
void TF_Lote_Pagamento::CB_ContaChange(TObject *)
{
    // Three fields remember an account: FContaLista that of the titles listed, FContaLotes that of
    // the open batches listed, and FContaLote that of the batch in hand. The last two are dropped
    // here when they no longer fit. The title list stays on the screen, and B_GeraLoteClick
    // refuses it instead.
    if (FLote && FContaLote != Conta()) {
        FLote = 0;
        FEnviado = false;
        L_Lote->SetCaption(QString());
        B_Envia->SetEnabled(false);
        B_Desfaz->SetEnabled(false);
    }
    if (FContaLotes != Conta()) {
        FLotes.clear();
        CB_Lote->SetItems({});
        FContaLotes = 0;
    }
}

// The account's batches that never went to the bank, the one the window works on chosen.
void TF_Lote_Pagamento::CarregaLotes()
{
    // Transfers are counted and summed in subqueries, not joined: a batch with 3 titles and 2
    // transfers would give 6 joined rows and inflate both sums. The left join keeps a batch that
    // has only transfers, with 0 titles. The values are read below by position, so the order of
    // the columns matters. FContaLista must be set before the call.
    const SqlResult r = FHost.Session()->Execute(
        QStringLiteral("SELECT P.SEQUENCIAL_PAGAMENTO, TO_CHAR(P.DATA_PAGAMENTO, 'DD/MM/YYYY'), "
                       "COUNT(I.SEQUENCIAL_ITEM_PAGAMENTO), NVL(SUM(I.VALOR_PAGAMENTO), 0), "
                       "(SELECT COUNT(*) FROM KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA T "
                       "WHERE T.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO), "
                       "(SELECT NVL(SUM(T.VALOR_TRANSFERENCIA), 0) FROM KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA T "
                       "WHERE T.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO) "
                       "FROM KORVA_FIN.PAGAMENTO_ELETRONICO P LEFT JOIN KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I "
                       "ON I.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO "
                       "WHERE P.SEQUENCIAL_CONTA_CORRENTE = :C AND NVL(P.SITUACAO, 'A') <> 'E' "
                       "AND P.NOME_ARQUIVO IS NULL GROUP BY P.SEQUENCIAL_PAGAMENTO, P.DATA_PAGAMENTO ORDER BY 1"),
        {{QStringLiteral("C"), ftFloat, double(FContaLista)}});
    // FLotes and the texts are built in step, as for the accounts: CB_LoteChange turns the combo's
    // index into a key through FLotes.
    FLotes.clear();
    QStringList itens;
    for (const auto &l : r.Rows) {
        FLotes << l[0].toLongLong();
        // The batch's whole total: its account transfers go in the same file.
        const qint64 transferencias = l[4].toLongLong();
        itens << QStringLiteral("Lote %1 de %2 - %3 título(s)%4, R$ %5")
                     .arg(l[0].toLongLong())
                     .arg(l[1].toString())
                     .arg(l[2].toLongLong())
                     .arg(transferencias ? QStringLiteral(" e %1 transferência(s)").arg(transferencias) : QString())
                     .arg(Dinheiro(Centavos(l[3].toDouble()) + Centavos(l[5].toDouble())));
    }
    FContaLotes = FContaLista;
    CB_Lote->SetItems(itens);
    // If the batch in hand is not in the new list, because it was sent or dissolved, indexOf gives
    // -1 and nothing is chosen.
    CB_Lote->SetItemIndex(FContaLote == FContaLista ? int(FLotes.indexOf(FLote)) : -1);
}

void TF_Lote_Pagamento::CB_LoteChange(TObject *)
{
    // Index -1 means no choice, and a list made for another account must not hand over its batch.
    const int i = CB_Lote->ItemIndex();
    if (i < 0 || i >= FLotes.size() || FContaLotes != Conta())
        return;
    FLote = FLotes[i];
    FContaLote = FContaLotes;
    // CarregaLotes lists only batches not yet sent, so one chosen here starts as unsent and can be
    // sent or dissolved.
    FEnviado = false;
    L_Lote->SetCaption(QStringLiteral("Lote %1 aberto").arg(FLote));
    B_Envia->SetEnabled(true);
    B_Desfaz->SetEnabled(true);
}

// Loads the titles and open batches of the chosen account. It is also called after a batch is
// made, refused or dissolved, and each search starts the list anew with no row ticked.
void TF_Lote_Pagamento::B_PesquisaClick(TObject *)
{
    if (!Conta()) {
        MessageDlg(QStringLiteral("Escolha a conta pagadora."), mtWarning, {mbOK});
        return;
    }
    const QDate data = DE_Pagamento->Date();
    if (!data.isValid()) {
        MessageDlg(QStringLiteral("Informe a data de pagamento."), mtWarning, {mbOK});
        SetActiveControl(DE_Pagamento);
        return;
    }
    // Called directly, so that a batch of another account has left the window before the new lists
    // are loaded.
    CB_ContaChange(CB_Conta);
    // What a send killed on the way left in the account's folder is settled first: a
    // recorded batch's file gets its name, so it is not sent again under another.
    if (const QStringList acertos = AcertaRemessasDeixadasHost(FHost, double(Conta()), FOpcoes); !acertos.isEmpty())
        MessageDlg(acertos.join(u'\n'), mtInformation, {mbOK});
    // The parameters below come from the current row of Q_Contas, which the constructor's loop
    // left past the end, so it has to be moved to the chosen account first.
    Q_Contas->Locate(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), double(Conta()));
    // Closed before the parameters change, so that Open runs the query again with the new values.
    Q_Titulos->Close();
    Q_Titulos->ParamByName(QStringLiteral("CODIGO_BANCO"))
        ->SetAsFloat(Q_Contas->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat());
    Q_Titulos->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(Q_Contas->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q_Titulos->ParamByName(QStringLiteral("LEIAUTE_PAGFOR"))
        ->SetAsString(Q_Contas->FieldByName(QStringLiteral("LEIAUTE_PAGFOR"))->AsString());
    Q_Titulos->Open();
    // Set after each Open, once the field is there to carry it.
    Q_Titulos->FieldByName(QStringLiteral("VALOR_PAGAMENTO"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // Recorded only once the list is open: B_GeraLoteClick compares both with the screen before it
    // writes. CarregaLotes reads FContaLista, so it has to come after this.
    FContaLista = Conta();
    FDataLista = data;
    CarregaLotes();
    AtualizaMarcados();
}

void TF_Lote_Pagamento::Marcados(int &Quantos, TCentavos &Total) const
{
    // Both results are cleared first, so a closed query gives 0 titles and a total of 0; the
    // constructor relies on that when it calls AtualizaMarcados before any search.
    Quantos = 0;
    Total = 0;
    if (!Q_Titulos->Active())
        return;
    TField *m = Q_Titulos->FieldByName(QStringLiteral("MARCADO"));
    TField *v = Q_Titulos->FieldByName(QStringLiteral("VALOR_PAGAMENTO"));
    for (int r = 0; r < Q_Titulos->RecordCount(); ++r)
        if (m->ValueAt(r).toString() == u"S") {
            ++Quantos;
            // Each amount is turned into cents before it is added, so the total is the sum of the
            // amounts as shown and no fractions pile up over a long list.
            Total += Centavos(v->ValueAt(r).toDouble());
        }
}

void TF_Lote_Pagamento::AtualizaMarcados()
{
    int quantos = 0;
    TCentavos total;
    Marcados(quantos, total);
    L_Marcados->SetCaption(QStringLiteral("Marcados: %1 título(s), total R$ %2").arg(quantos).arg(Dinheiro(total)));
    B_GeraLote->SetEnabled(quantos > 0);
}

void TF_Lote_Pagamento::B_GeraLoteClick(TObject *)
{
    int quantos = 0;
    TCentavos total;
    Marcados(quantos, total);
    if (!quantos) {
        MessageDlg(QStringLiteral("Marque os títulos que vão no lote."), mtWarning, {mbOK});
        return;
    }
    // The list is of the account and date it was made for.
    if (FContaLista != Conta() || FDataLista != DE_Pagamento->Date()) {
        MessageDlg(QStringLiteral("A conta ou a data mudou depois da pesquisa: pesquise novamente."), mtWarning,
                   {mbOK});
        return;
    }
    // The account and date of the search are used, which the check above found equal to those on
    // the screen. The ids say only what the user chose; GravaLote decides whether each can still
    // be taken.
    const TLoteGravado gravado = GravaLote(*FHost.Session(), FContaLista, FDataLista, IdsMarcados(Q_Titulos));
    if (!gravado.JaEmLote.isEmpty()) {
        // The list is loaded again before the message, so the titles it names are already gone
        // from it, and the user has to tick the rest anew.
        B_PesquisaClick(nullptr);
        MessageDlg(QStringLiteral("Nenhum lote foi criado: já estão em lote ou foram baixados os títulos %1. "
                                  "A lista foi atualizada.")
                       .arg(gravado.JaEmLote.join(QStringLiteral(", "))),
                   mtWarning, {mbOK});
        return;
    }
    const qint64 lote = gravado.Lote;
    // The batch is put in hand before the search: CB_ContaChange then keeps it, as its account is
    // the chosen one, and CarregaLotes selects it among the open batches.
    FLote = lote;
    FContaLote = FContaLista;
    FEnviado = false;
    B_PesquisaClick(nullptr);
    L_Lote->SetCaption(QStringLiteral("Lote %1 aberto").arg(lote));
    B_Envia->SetEnabled(true);
    B_Desfaz->SetEnabled(true);
    MessageDlg(
        QStringLiteral("Lote %1 criado com %2 título(s), total R$ %3.").arg(lote).arg(quantos).arg(Dinheiro(total)),
        mtInformation, {mbOK});
}

void TF_Lote_Pagamento::B_EnviaClick(TObject *)
{
    if (!FLote)
        return;
    OracleSqliteConnection &s = *FHost.Session();
    // Bank and layout are read from the database at this moment, not from the screen, so the
    // generator fits the batch as it is stored now.
    const SqlResult r = s.Execute(QStringLiteral("SELECT CODIGO_BANCO, LEIAUTE_PAGFOR, SITUACAO FROM "
                                                 "KORVA_FIN.V_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :L"),
                                  {{QStringLiteral("L"), ftFloat, double(FLote)}});
    // A batch dissolved elsewhere has no row here; it is treated like one without a generator, and
    // nothing is sent.
    const BancoExportacao *gerador =
        r.Rows.isEmpty() ? nullptr : GeradorDoLote(r.Rows[0][0].toInt(), r.Rows[0][1].toString());
    if (!gerador) {
        MessageDlg(QStringLiteral("Não há gerador de remessa para o banco e o leiaute do lote %1.").arg(FLote), mtError,
                   {mbOK});
        return;
    }
    QString arquivo;
    const int codigo =
        ProcessaRemessaHost(FHost, QLatin1String(gerador->nome), double(FLote), FOpcoes, nullptr, &arquivo);
    // The exit code alone does not prove a send, so the batch's row is read again after the run.
    const SqlResult depois =
        s.Execute(QStringLiteral("SELECT SITUACAO, NOME_ARQUIVO FROM KORVA_FIN.PAGAMENTO_ELETRONICO "
                                 "WHERE SEQUENCIAL_PAGAMENTO = :L"),
                  {{QStringLiteral("L"), ftFloat, double(FLote)}});
    // Sent means both: the run returned 0 and the row now stands at 'E'. If either is missing, the
    // batch stays in hand with its buttons on, and the user can try again or dissolve it.
    FEnviado = codigo == 0 && !depois.Rows.isEmpty() && depois.Rows[0][0].toString() == u"E";
    if (FEnviado) {
        L_Lote->SetCaption(QStringLiteral("Lote %1 enviado").arg(FLote));
        B_Envia->SetEnabled(false);
        B_Desfaz->SetEnabled(false);
        // Loads the open batches again so that the one just sent leaves the list; if the list is
        // not of its account, there is nothing to refresh.
        if (FContaLotes == FContaLote)
            CarregaLotes();
        // The file as it stands in the folder, its name as the run wrote it.
        MessageDlg(
            QStringLiteral("Lote %1 enviado ao banco no arquivo %2.").arg(FLote).arg(QFileInfo(arquivo).fileName()),
            mtInformation, {mbOK});
    } else {
        MessageDlg(QStringLiteral("O lote %1 não foi enviado: continua aberto e segura os seus títulos. Corrija o que "
                                  "a remessa apontou e envie-o de novo, ou libere os títulos em \"Desfazer Lote\".")
                       .arg(FLote),
                   mtWarning, {mbOK});
    }
}

// The batch that never went to the bank dissolved in one transaction: its items go and its
// methods are offered again. A batch sent meanwhile (by another workstation or the
// remittance command) is left whole.
void TF_Lote_Pagamento::B_DesfazClick(TObject *)
{
    // The key is copied, because FLote is set to 0 before the last messages, which still name the
    // batch.
    const qint64 lote = FLote;
    if (!lote || FEnviado)
        return;
    if (MessageDlg(
            QStringLiteral("Desfazer o lote %1? Os seus títulos voltam a ser oferecidos para um novo lote.").arg(lote),
            mtConfirmation, mbYesNo) != mrYes)
        return;
    OracleSqliteConnection &s = *FHost.Session();
    const QVector<SqlParam> chave{{QStringLiteral("L"), ftFloat, double(lote)}};
    qint64 itens = 0;
    QString recusa;
    try {
        // The first write holds the batch: a send or a dissolve elsewhere waits or went first.
        const SqlResult aberto = s.Execute(
            QStringLiteral(
                "UPDATE KORVA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = SITUACAO WHERE SEQUENCIAL_PAGAMENTO = :L "
                "AND NVL(SITUACAO, 'A') <> 'E' AND NOME_ARQUIVO IS NULL"),
            chave);
        // No row changed means that the batch is gone, stands at 'E' or already has a file name.
        // The query that follows tells the first case from the other two, so the user gets the
        // right message.
        if (aberto.RowsAffected != 1) {
            const bool existe = !s.Execute(QStringLiteral("SELECT 1 FROM KORVA_FIN.PAGAMENTO_ELETRONICO WHERE "
                                                          "SEQUENCIAL_PAGAMENTO = :L"),
                                           chave)
                                     .Rows.isEmpty();
            recusa = existe ? QStringLiteral("O lote %1 já foi enviado ao banco e não pode ser desfeito.").arg(lote)
                            : QStringLiteral("O lote %1 já foi desfeito.").arg(lote);
            // Nothing is to be written, so the transaction ends here and the lock does not stay
            // held while the message is open.
            s.Rollback();
        } else {
            // Deleting these items is what frees the titles, since kForaDeLote looks only at item
            // rows. The count is of titles; the transfers deleted next are not part of it. The
            // batch's own row goes last, after the rows that refer to it.
            itens = s.Execute(QStringLiteral("DELETE FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE "
                                             "SEQUENCIAL_PAGAMENTO = :L"),
                              chave)
                        .RowsAffected;
            s.Execute(
                QStringLiteral("DELETE FROM KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA WHERE SEQUENCIAL_PAGAMENTO = :L"),
                chave);
            s.Execute(QStringLiteral("DELETE FROM KORVA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :L"),
                      chave);
            s.Commit();
        }
    } catch (...) {
        s.Rollback();
        throw;
    }
    // Cleared after a refusal too: a batch that was sent or dissolved elsewhere can no longer be
    // worked on here. It has to come before the search, or CarregaLotes would look for the old
    // batch.
    FLote = 0;
    L_Lote->SetCaption(recusa.isEmpty() ? QStringLiteral("Lote %1 desfeito").arg(lote) : QString());
    B_Envia->SetEnabled(false);
    B_Desfaz->SetEnabled(false);
    // Searches again only when the title list is of the chosen account; FContaLista is 0 until a
    // first search has been made.
    if (FContaLista == Conta() && FContaLista)
        B_PesquisaClick(nullptr);
    if (!recusa.isEmpty())
        MessageDlg(recusa, mtWarning, {mbOK});
    else
        MessageDlg(QStringLiteral("Lote %1 desfeito: %2 título(s) liberado(s).").arg(lote).arg(itens), mtInformation,
                   {mbOK});
}

int AbreLotesHost(HostDatabase &Host, const OpcoesRemessa &Opcoes)
{
    // Offscreen, the modal window would open where no user can see or close it, and the command
    // would wait for good; it ends with code 2 instead.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        ErroComando("lotes", QStringLiteral("a janela precisa de uma tela (DISPLAY ou WAYLAND_DISPLAY)"));
        return 2;
    }
    TF_Lote_Pagamento janela(nullptr, Host, Opcoes);
    janela.ShowModal();
    // Ends any transaction that the window's reads left open on the shared session. Batches made
    // or dissolved are not touched, as they were committed at once.
    Host.Session()->Rollback();
    // Returns 0 whenever the window was opened and closed, whatever became of the sends, as those
    // results were shown to the user in the window.
    return 0;
}
