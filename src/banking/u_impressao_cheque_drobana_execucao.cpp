// The cheque window's print run: the faces (numbers written once the printer took them),
// the backs, the text copies, the issued-cheques list and the receipts.
#include "banking/u_impressao_cheque_drobana.h"

#include "banking/u_impressao_cheque_drobana_numero.h"
#include "banking/u_rel_cheque_emitido.h"
#include "banking/u_relatorio_recibo.h"
#include "core/u_datamodule_library.h"
#include "core/u_funcoes_bd.h"
#include "platform/data/tdatabase.h"
#include "platform/matrixprint/rdsaida.h"
#include "platform/text/win1252.h"
#include "platform/ui/dialogs.h"

#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Rounds to the nearest whole number and prints it in full. QString::number on the double itself
// would keep six significant digits, so 1234567 would come out as 1.23457e+06.
QString NumeroTexto(double Numero)
{
    return QString::number(qint64(std::llround(Numero)));
}

} // namespace

// The range supplies only a count: 101 to 105 asks the work table for 5 cheques of the account.
// Which rows those are is decided by Cheques, not by the numbers typed.
std::vector<TLinhaWorkCheque> TF_Impressao_Cheque_Drobana::ChequesDaFaixa() const
{
    const double quantidade = AdrockSpinEdit4->Value() - AdrockSpinEdit3->Value() + 1;
    // A reversed range asks for no rows, and the cap of 1e9 keeps the conversion from double to
    // int within what an int can hold.
    return TB_Work_Cheque->Cheques(seq_conta, quantidade < 0 ? 0 : int(std::min(quantidade, 1e9)));
}

// In a print run every step works on the rows the run began with.
std::vector<TLinhaWorkCheque> TF_Impressao_Cheque_Drobana::RegraCheques() const
{
    // Outside a run the range is read from the edits at each call, so the backs, copies and list
    // handlers can serve their own buttons as well as the run.
    return FEmExecucao ? FChequesDaExecucao : ChequesDaFaixa();
}

// Reads the form measures of the bank whose code is in AdrockSpinEdit1. A bank without a row
// raises an error, so callers never receive a half-filled layout.
TLayoutCheque TF_Impressao_Cheque_Drobana::LayoutBanco()
{
    TQuery *q = Consulta(QStringLiteral(
        "select quantidade_linhas, largura, quantidade_cheques, impressao_oitavos, linha_valor, coluna_valor, "
        "linha_extenso1, coluna_extenso1, linha_extenso2, coluna_extenso2, linha_nominal, coluna_nominal, "
        "linha_data, coluna_data, linha_ano, coluna_ano from KORVA_FIN.BANCO where codigo_banco = :codigo_banco"));
    q->ParamByName(QStringLiteral("codigo_banco"))->SetAsInteger(qint64(AdrockSpinEdit1->Value()));
    q->Open();
    if (q->IsEmpty()) {
        q->Close();
        throw EDatabaseError(QStringLiteral("Banco Inexistente !"));
    }
    auto n = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsInteger(); };
    TLayoutCheque l;
    l.QuantidadeLinhas = n("quantidade_linhas");
    l.Largura = n("largura");
    // The print loops move to the next form when their counter equals this number. With zero the
    // counter would never match and no new page would start, hence the minimum of 1.
    l.QuantidadeCheques = std::max(1, n("quantidade_cheques"));
    l.ImpressaoOitavos = n("impressao_oitavos") == 1;
    l.LinhaValor = n("linha_valor");
    l.ColunaValor = n("coluna_valor");
    l.LinhaExtenso1 = n("linha_extenso1");
    l.ColunaExtenso1 = n("coluna_extenso1");
    l.LinhaExtenso2 = n("linha_extenso2");
    l.ColunaExtenso2 = n("coluna_extenso2");
    l.LinhaNominal = n("linha_nominal");
    l.ColunaNominal = n("coluna_nominal");
    l.LinhaData = n("linha_data");
    l.ColunaData = n("coluna_data");
    l.LinhaAno = n("linha_ano");
    l.ColunaAno = n("coluna_ano");
    q->Close();
    return l;
}

// Draws one face per cheque and, in the same pass, updates each movement with its number and
// payee. The updates run before the printer's answer is known: Fechar then decides whether they
// are committed or put back from the values kept in escritos.
TF_Impressao_Cheque_Drobana::TFaces TF_Impressao_Cheque_Drobana::Imprime_Cheque()
{
    // Numbers follow the order of the rows: starting at 101, three cheques get 101, 102 and 103.
    FNumeroCheque = AdrockSpinEdit3->Value();
    const std::vector<TLinhaWorkCheque> cheques = RegraCheques();
    // An empty list counts as printed, so the caller goes on with the rest of the run instead of
    // aborting it.
    if (cheques.empty())
        return TFaces::Impressas;
    // Read before the document is opened and before any movement changes, so an unknown bank stops
    // here with nothing to undo.
    const TLayoutCheque layout = LayoutBanco();
    TQuery *q = Consulta(QStringLiteral("select cidade from KORVA_FIS.Empresa where codigo_empresa = :empresa"));
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(EmpresaAtual().toDouble());
    q->Open();
    const QString cidade = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("cidade"))->AsString();
    q->Close();

    PreparaFormularioCheque(*RDprint1, layout, true);
    RDprint1->Abrir();
    if (!RDprint1->Setup()) {
        RDprint1->Fechar(); // abandoned: nothing goes to the printer
        return TFaces::Canceladas;
    }
    // Applied again after the set-up dialog, so the bank's layout is the last thing set before the
    // first face is drawn.
    PreparaFormularioCheque(*RDprint1, layout, true);

    // The number and payee a movement had before this run touched it, kept so that desfaz can
    // restore them.
    struct Anterior {
        qint64 Sequencial;
        QVariant Documento, Nominal;
    };
    std::vector<Anterior> escritos;
    TDatabase *db = DataModule_Library->Database1;
    // Puts back what the faces wrote when the printer did not take them.
    auto desfaz = [&] {
        TQuery volta;
        volta.SetDatabaseName(QStringLiteral("Data_Base"));
        volta.SQL->SetText(QStringLiteral("update KORVA_FIN.MOVIMENTO_BANCARIO set documento = :documento, "
                                          "nominal = :nominal where sequencial_movimento_bancario = :seq"));
        // Covers only the movements whose update succeeded, since a row enters escritos after its
        // ExecSQL. The same statement is run again for each one with new parameters.
        for (const Anterior &a : escritos) {
            volta.ParamByName(QStringLiteral("documento"))->SetAsString(a.Documento.toString());
            volta.ParamByName(QStringLiteral("nominal"))->SetAsString(a.Nominal.toString());
            volta.ParamByName(QStringLiteral("seq"))->SetAsFloat(double(a.Sequencial));
            volta.ExecSQL();
        }
    };
    try {
        int k = 0;
        // Marks a full form whose page feed is still owed. With 3 cheques per form and 6 cheques,
        // the feed comes once, before the fourth face; feeding straight after the sixth would add
        // a page with nothing on it.
        bool formularioCheio = false;
        for (const TLinhaWorkCheque &c : cheques) {
            // Asked for each cheque because the setting belongs to the company of the movement,
            // and the cheques need not share one. A company without a parameter row counts as off.
            q = Consulta(QStringLiteral("select p.imprimir_valor_extenso from KORVA_FIN.PARAMETROS p, "
                                        "KORVA_FIN.MOVIMENTO_BANCARIO m where p.codigo_empresa = m.codigo_empresa "
                                        "and m.sequencial_movimento_bancario = :seq"));
            q->ParamByName(QStringLiteral("seq"))->SetAsFloat(double(c.SequencialMovimento));
            q->Open();
            const bool comValor = !q->IsEmpty() && q->Fields->Fields(0)->AsInteger() != 0;
            q->Close();
            if (formularioCheio) {
                RDprint1->Novapagina();
                formularioCheio = false;
            }
            ImprimeFaceCheque(*RDprint1, layout, k, {c.Nominal, c.Valor, c.Data, comValor}, cidade);
            // k is the zero-based place on the form and goes back to 0 once the last place is
            // used.
            if (++k == layout.QuantidadeCheques) {
                k = 0;
                formularioCheio = true;
            }
            // The old values must be read before the update below overwrites them; they are the
            // only copy desfaz has.
            q = Consulta(QStringLiteral("select documento, nominal from KORVA_FIN.MOVIMENTO_BANCARIO "
                                        "where sequencial_movimento_bancario = :seq"));
            q->ParamByName(QStringLiteral("seq"))->SetAsFloat(double(c.SequencialMovimento));
            q->Open();
            Anterior a{c.SequencialMovimento, q->Fields->Fields(0)->Value(), q->Fields->Fields(1)->Value()};
            q->Close();
            q = Consulta(QStringLiteral("update KORVA_FIN.MOVIMENTO_BANCARIO set documento = :documento, "
                                        "nominal = :nominal where sequencial_movimento_bancario = :seq"));
            q->ParamByName(QStringLiteral("documento"))->SetAsString(NumeroTexto(FNumeroCheque));
            q->ParamByName(QStringLiteral("nominal"))->SetAsString(c.Nominal);
            q->ParamByName(QStringLiteral("seq"))->SetAsFloat(double(c.SequencialMovimento));
            q->ExecSQL();
            // Recorded only after the update went through, so a failed one is not put back.
            escritos.push_back(a);
            FNumeroCheque += 1;
        }
        // The result of Fechar separates a real print from a preview; the commit further down is
        // reached only when it is true.
        if (!RDprint1->Fechar()) {
            // Only shown, not printed: no cheque keeps a number.
            desfaz();
            return TFaces::Visualizadas;
        }
    } catch (...) {
        // The document stays unsent; the next Abrir starts a new one.
        desfaz();
        // Passed on so that B_PrintClick stops before it numbers the work table or asks about
        // backs and copies.
        throw;
    }
    // The printer has the cheques: their numbers must outlive this session.
    db->Commit();
    return TFaces::Impressas;
}

// Runs the whole sequence: checks the range, fixes the rows, prints the faces, numbers the work
// rows, then offers backs, copies and list, and finally takes the numbered cheques off the list.
// Each step depends on the outcome of the faces.
void TF_Impressao_Cheque_Drobana::B_PrintClick(TObject *)
{
    inicial_copia = 0;
    inicial_cheque = AdrockSpinEdit3->Value();
    FNumeroCheque = AdrockSpinEdit3->Value();
    if (AdrockSpinEdit3->Value() == 0 || AdrockSpinEdit4->Value() == 0) {
        MessageBox(QStringLiteral("Número inicial e/ou final não pode ser ZERO !"), Caption(), MB_OK | MB_ICONERROR);
        AdrockSpinEdit3->SetFocus();
        return;
    }
    if (AdrockSpinEdit4->Value() < AdrockSpinEdit3->Value()) {
        MessageBox(QStringLiteral("Número inicial não pode ser maior que o final !"), Caption(), MB_OK | MB_ICONERROR);
        AdrockSpinEdit3->SetFocus();
        return;
    }
    // Taken once, because the work table is renumbered and read again during the run. Later steps
    // reach these same rows through RegraCheques.
    FChequesDaExecucao = ChequesDaFaixa();
    FEmExecucao = true;
    // The destructor ends the run on return and on exception alike, so the buttons go back to
    // reading the range from the edits.
    struct Fim {
        TF_Impressao_Cheque_Drobana *f;
        ~Fim()
        {
            f->FEmExecucao = false;
            f->FChequesDaExecucao.clear();
        }
    } fim{this};
    // Answering No leaves this value, so the cheques are still numbered in the work table and
    // leave the list at the end, though no movement is updated.
    TFaces faces = TFaces::Impressas;
    if (MessageBox(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), Caption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        faces = Imprime_Cheque();
    if (faces == TFaces::Canceladas)
        Abort(); // a cancelled set-up ends the run with nothing written
    // Faces only previewed leave the cheques unnumbered and listed; the backs, the copies
    // and the list are still offered for them.
    const bool numera = faces != TFaces::Visualizadas;

    // After a preview this stays empty until the issued-cheques list is requested, as
    // b_relacaoClick builds it from the run's rows.
    clausula_in_movimento.clear();
    if (numera) {
        // Starts over from the first number because Imprime_Cheque has advanced the counter. The
        // rows and their order are the same, so each cheque gets here the number written in its
        // movement.
        FNumeroCheque = AdrockSpinEdit3->Value();
        QStringList chaves;
        for (TLinhaWorkCheque &c : FChequesDaExecucao) {
            // Both the row in the work table and the run's own copy receive the number; a row no
            // longer found in the table is passed over.
            if (TLinhaWorkCheque *l = TB_Work_Cheque->Localiza(c.SequencialMovimento))
                l->Documento = NumeroTexto(FNumeroCheque);
            c.Documento = NumeroTexto(FNumeroCheque);
            FNumeroCheque += 1;
            chaves << QString::number(c.SequencialMovimento);
        }
        clausula_in_movimento = chaves.join(QLatin1Char(','));
        RecarregaLista();
    }

    if (MessageBox(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), Caption(),
                   MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !FChequesDaExecucao.empty())
        Impressao_Verso();
    if (MessageBox(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), Caption(),
                   MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !FChequesDaExecucao.empty())
        SpeedButton1Click(SpeedButton1);
    if (MessageBox(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?"), Caption(),
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        b_relacao->Click();

    // Done after the last question, so the numbered cheques remain in the list while the backs,
    // copies and report are being handled.
    if (numera)
        for (const TLinhaWorkCheque &c : FChequesDaExecucao)
            if (TLinhaWorkCheque *l = TB_Work_Cheque->Localiza(c.SequencialMovimento))
                l->Imprime = 0;
    AtualizaLista();
}

// Joins the movement keys with commas, so movements 12 and 15 give "12,15", and opens the report
// on them. The text is left in clausula_in_movimento, a public field that others can read.
void TF_Impressao_Cheque_Drobana::b_relacaoClick(TObject *)
{
    clausula_in_movimento.clear();
    QStringList chaves;
    for (const TLinhaWorkCheque &c : RegraCheques())
        chaves << QString::number(c.SequencialMovimento);
    clausula_in_movimento = chaves.join(QLatin1Char(','));
    auto relatorio = std::make_unique<TF_Rel_Cheque_Emitido>();
    relatorio->NomeBanco = Edit2->Text();
    relatorio->Q_Relatorio->SQL->SetText(TF_Rel_Cheque_Emitido::Sql(clausula_in_movimento));
    relatorio->Q_Relatorio->Open();
    relatorio->Font.setPointSize(8);
    relatorio->Preview();
}

// Works on the rows marked in the list, not on the number range; with none marked it warns and
// aborts.
void TF_Impressao_Cheque_Drobana::SpeedButton2Click(TObject *)
{
    if (Selecionados().isEmpty()) {
        MessageBox(QStringLiteral("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"), Caption(),
                   MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    auto *f = CreateForm<TF_Relatorio_Recibo>(this);
    const auto libera = qScopeGuard([f] { f->Free(); });
    // Set before ShowModal, so the receipt form has its link to this window for as long as it is
    // open.
    f->Cheques = this;
    f->ShowModal();
}

void TF_Impressao_Cheque_Drobana::b_versoClick(TObject *)
{
    if (TB_Work_Cheque->Listados(seq_conta) > 0)
        Impressao_Verso();
}

void TF_Impressao_Cheque_Drobana::Impressao_Verso()
{
    Versos(RegraCheques());
}

// Prints the titles paid by each cheque on its back. Unlike the faces, a cancelled set-up only
// skips this step, so a run goes on to the copies and the list.
void TF_Impressao_Cheque_Drobana::Versos(const std::vector<TLinhaWorkCheque> &Cheques)
{
    const TLayoutCheque layout = LayoutBanco();
    PreparaFormularioCheque(*RDprint1, layout, false);
    RDprint1->Abrir();
    if (!RDprint1->Setup()) {
        RDprint1->Fechar();
        return;
    }
    PreparaFormularioCheque(*RDprint1, layout, false);
    int i = 0;
    bool cheio = false;
    for (const TLinhaWorkCheque &c : Cheques) {
        TQuery *q = Consulta(QStringLiteral(
            "select trim(t.numero_titulo) numero_titulo, trim(t.numero_titulo_banco) numero_titulo_banco, "
            "trim(e.codigo_especie) codigo_especie from KORVA_FIN.PAGAMENTO_TITULO p, KORVA_FIN.TITULO_PAGAR t, "
            "KORVA_FIN.ESPECIE_TITULO e where p.sequencial_movimento_bancario = :seq "
            "and t.sequencial_titulo_pagar = p.sequencial_titulo_pagar "
            "and e.sequencial_especie_titulo = t.sequencial_especie_titulo"));
        q->ParamByName(QStringLiteral("seq"))->SetAsFloat(double(c.SequencialMovimento));
        q->Open();
        QVector<TTituloVerso> titulos;
        for (q->First(); !q->Eof(); q->Next())
            titulos.push_back({q->FieldByName(QStringLiteral("codigo_especie"))->AsString(),
                               q->FieldByName(QStringLiteral("numero_titulo"))->AsString(),
                               q->FieldByName(QStringLiteral("numero_titulo_banco"))->AsString()});
        q->Close();
        if (titulos.isEmpty())
            continue; // takes no place on the form
        // The feed waits for a cheque that really has titles, so cheques without any at the end of
        // the list do not push out an extra page.
        if (cheio) {
            RDprint1->Novapagina();
            cheio = false;
        }
        ImprimeVersoCheque(*RDprint1, layout, i, TextoVersoCheque(titulos));
        if (++i == layout.QuantidadeCheques) {
            i = 0;
            cheio = true;
        }
    }
    // The result is not needed here: the backs change no data, so a preview leaves nothing to
    // undo.
    RDprint1->Fechar();
}

void TF_Impressao_Cheque_Drobana::SpeedButton1Click(TObject *)
{
    auto *dialogo = CreateForm<TF_Impressao_Cheque_Drobana_Numero>(this);
    struct Libera {
        TF_Impressao_Cheque_Drobana_Numero *d;
        ~Libera() { d->Free(); }
    } libera{dialogo};
    // A cancelled dialog still stores its number in inicial_copia, but no copy is made.
    if (dialogo->ShowModal() != mrOk) {
        inicial_copia = dialogo->Numero();
        return;
    }
    inicial_copia = dialogo->Numero();
    Copias(RegraCheques());
}

// Gathers the lines of each cheque's copy from the database and sends all copies as one text.
// Cheques for which the query finds nothing are left out.
void TF_Impressao_Cheque_Drobana::Copias(const std::vector<TLinhaWorkCheque> &Cheques)
{
    // Starts one below the first copy number because it is raised before each copy: 50 becomes 49,
    // and the first copy is 50.
    int numero = int(std::llround(inicial_copia)) - 1;
    QList<QStringList> copias;
    for (const TLinhaWorkCheque &c : Cheques) {
        // The first select covers movements that paid titles, one row per title. The second covers
        // 'CHE' movements tied to an EMPENHO row, and its "not exists" keeps out those already
        // covered. Both must keep the same column order, because the results are read by position.
        TQuery *q = Consulta(QStringLiteral(
            "select m.codigo_especie_movimento, m.data, rpad(t.numero_titulo, 10) numero_titulo, "
            "t.codigo_fornecedor, rpad(KORVA_FIN.Descricao_Titulo(t.sequencial_titulo_pagar), 40) razao_social, "
            "m.nominal, p.valor_liquido, b.nome nome_banco, trim(e.codigo_especie) codigo_especie, m.documento "
            "from KORVA_FIN.MOVIMENTO_BANCARIO m, KORVA_FIN.PAGAMENTO_TITULO p, KORVA_FIN.TITULO_PAGAR t, "
            "KORVA_FIN.ESPECIE_TITULO e, KORVA_FIN.CONTA_CORRENTE c, KORVA_FIN.BANCO b "
            "where m.sequencial_movimento_bancario = :seq and p.sequencial_movimento_bancario = m.sequencial_movimento_bancario "
            "and t.sequencial_titulo_pagar = p.sequencial_titulo_pagar "
            "and e.sequencial_especie_titulo = t.sequencial_especie_titulo "
            "and c.sequencial_conta_corrente = m.sequencial_conta_corrente and b.codigo_banco = c.codigo_banco "
            "union "
            "select m.codigo_especie_movimento, m.data, ' -        ', 0, rpad(g.descricao, 38), m.nominal, m.valor, "
            "b.nome, '-', m.documento from KORVA_FIN.MOVIMENTO_BANCARIO m, KORVA_GER.EMPENHO g, KORVA_FIN.BANCO b "
            "where m.sequencial_movimento_bancario = :seq and m.codigo_especie_movimento = 'CHE' "
            "and g.codigo_empenho = m.codigo_empenho and b.codigo_banco = :banco "
            "and not exists (select 1 from KORVA_FIN.PAGAMENTO_TITULO x "
            "where x.sequencial_movimento_bancario = m.sequencial_movimento_bancario) "
            "order by 10"));
        q->ParamByName(QStringLiteral("seq"))->SetAsFloat(double(c.SequencialMovimento));
        // Only the second select uses this; the first finds the bank through the movement's
        // current account.
        q->ParamByName(QStringLiteral("banco"))->SetAsInteger(qint64(AdrockSpinEdit1->Value()));
        q->Open();
        QVector<TLinhaCopia> linhas;
        for (q->First(); !q->Eof(); q->Next()) {
            TLinhaCopia l;
            // Positions count from zero, so 9 is the tenth column, m.documento, also the sort key.
            // It comes from the movement and not from the work row, so after a preview the copy
            // shows the number the movement had before.
            l.Documento = q->Fields->Fields(9)->AsString();
            l.NomeBanco = q->Fields->Fields(7)->AsString();
            l.Data = q->Fields->Fields(1)->AsDateTime();
            l.Nominal = q->Fields->Fields(5)->AsString();
            l.CodigoEspecie = q->Fields->Fields(8)->AsString();
            l.NumeroTitulo = q->Fields->Fields(2)->AsString();
            l.RazaoSocial = q->Fields->Fields(4)->AsString();
            l.ValorLiquido = q->Fields->Fields(6)->AsFloat();
            linhas.push_back(l);
        }
        q->Close();
        // Skipped before the number is raised, so the copies stay consecutive: if the second of
        // three cheques has no rows, the others are 50 and 51.
        if (linhas.isEmpty())
            continue;
        ++numero;
        copias << LinhasCopiaCheque(numero, Edit1->Text(), c.Valor, linhas);
    }
    // Written and sent once, after every query has succeeded; an error halfway through the loop
    // sends nothing.
    GravaEEnviaTexto(ArquivoCopias, ArquivoCopiasCheque(copias), FilaImpressoraMatricial());
}

QByteArray ArquivoCopiasCheque(const QList<QStringList> &Copias)
{
    // Nothing is put between one copy and the next, so any spacing has to be among the lines
    // themselves. An empty list gives zero bytes.
    QByteArray out;
    for (const QStringList &copia : Copias)
        for (const QString &linha : copia) {
            out += Win1252::Encode(linha);
            out += "\r\n";
        }
    return out;
}
