// The cost lines of the title on the detail's "Distribuição Financeira" page: the buttons and
// the user's permission, a new line's defaults, the rules of a line's save and delete, the
// totals, the check that the lines add up to the title's value and the lines a goods-receipt
// note writes.
#include "payables/u_titulo_pagar_detalhe.h"

#include "core/u_funcoes_bd.h"
#include "payables/consulta_linha.h"
#include "payables/custos_titulo.h"
#include "payables/u_gerarparcelascontaspagar.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe_custo.h"
#include "payables/u_titulo_pagar_detalhe_pesquisa.h"
#include "platform/data/formatsettings.h"
#include "platform/data/tdatabase.h"
#include "platform/ui/componentes.h"

namespace {

using Params = QVector<std::pair<QString, QVariant>>;

// An empty result gives an invalid value, which reads as 0, so a query that finds no row and a
// count of zero are refused alike.
int Conta(const QString &Sql, const Params &P)
{
    return PrimeiraLinhaCom(Sql, P).value(0).toInt();
}

// The employee row of the database user joined to the cost objects he may charge.
const char *const kObjetosUsuario = "  FROM KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF\n"
                                    "  JOIN KORVA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n";

// USER is the database login, so the permission follows the session and not a parameter. The
// commitment counts when one of the user's cost objects is linked to it in the given company.
QString SqlEmpenhoDoUsuario()
{
    return QStringLiteral("SELECT /*PRG #4044*/ COUNT(*)\n") + QString::fromUtf8(kObjetosUsuario) +
        QStringLiteral("  JOIN KORVA_GER.EMPENHO_CONTA EC ON EC.CODIGO_OBJETO_CUSTO = OCF.CODIGO_OBJETO_CUSTO\n"
                       "   AND EC.CODIGO_EMPRESA = :codigo_empresa\n"
                       "  JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO\n"
                       " WHERE F.USERNAME = USER AND E.CODIGO_EMPENHO = :codigo_empenho");
}

// Adds the cost object to the test above: the same link row must join the commitment, the company
// and an object the user may charge. An object of his that is linked to another commitment counts
// 0.
QString SqlObjetoDoUsuario()
{
    return QStringLiteral("SELECT /*PRG #4044*/ COUNT(*)\n") + QString::fromUtf8(kObjetosUsuario) +
        QStringLiteral("  JOIN KORVA_GER.EMPENHO_CONTA EC ON EC.CODIGO_OBJETO_CUSTO = OCF.CODIGO_OBJETO_CUSTO\n"
                       "   AND EC.CODIGO_EMPENHO = :codigo_empenho AND EC.CODIGO_EMPRESA = :codigo_empresa\n"
                       " WHERE F.USERNAME = USER AND OCF.CODIGO_OBJETO_CUSTO = :objeto_custo");
}

// Unified chart: the user's active cost objects with their accounts, the account numbered
// as the commitment where there is one.
QString SqlContaDoUsuario(bool DoObjeto)
{
    // The left joins keep an object with no account, or whose account has no commitment of the
    // same number. NVL then puts the parameter in place of the missing number, so such a row
    // matches whatever commitment is asked. A null commitment matches nothing, since a comparison
    // with null is not true.
    QString s = QStringLiteral("SELECT /*PRG #4044*/ COUNT(*)\n  FROM KORVA_GER.OBJETO_CUSTO O\n"
                               "  JOIN KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = "
                               "O.CODIGO_OBJETO_CUSTO\n"
                               "  JOIN KORVA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n"
                               "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CCO ON CCO.CODIGO_OBJETO_CUSTO = "
                               "O.CODIGO_OBJETO_CUSTO\n"
                               "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = "
                               "CCO.CODIGO_CONTA_CONTABIL\n"
                               "  LEFT JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = CC.CONTA\n"
                               " WHERE O.ATIVO = 1 AND F.USERNAME = USER\n"
                               "   AND NVL(E.CODIGO_EMPENHO, :codigo_empenho) = :codigo_empenho");
    // The parameter appears in the text just for this form; without it the count runs over the
    // user's active objects as a whole.
    if (DoObjeto)
        s += QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO = :objeto_custo");
    return s;
}

// Stricter than SqlContaDoUsuario: the inner joins and CC.CONTA = :codigo_empenho demand an
// account with exactly that number linked to the object, so an object without accounts counts 0
// here.
const char *const kObjetoDaContaDoUsuario =
    "SELECT /*PRG #4044*/ COUNT(*)\n  FROM KORVA_GER.OBJETO_CUSTO O\n"
    "  JOIN KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    "  JOIN KORVA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n"
    "  JOIN KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CCO ON CCO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    "  JOIN KORVA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = CCO.CODIGO_CONTA_CONTABIL\n"
    " WHERE O.ATIVO = 1 AND F.USERNAME = USER AND CC.CONTA = :codigo_empenho AND O.CODIGO_OBJETO_CUSTO = :objeto_custo";

// Here the user plays no part: the link must exist for the company, and the commitment must be
// active with TIPO_EMPENHO_FINANCEIRO set to 1.
const char *const kEmpenhoDoObjeto =
    "SELECT /*PRG #4044*/ COUNT(*) FROM KORVA_GER.EMPENHO_CONTA EC\n"
    "  JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO\n"
    " WHERE EC.CODIGO_EMPENHO = :codigo_empenho AND EC.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND EC.CODIGO_OBJETO_CUSTO = :objeto_custo AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1";

// Tests the bare link between account number and object, without regard to user, company or
// whether the object is active; those belong to the other queries.
const char *const kContaDoObjeto =
    "SELECT /*PRG #4044*/ COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CCO\n"
    "  JOIN KORVA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = CCO.CODIGO_CONTA_CONTABIL\n"
    " WHERE CCO.CODIGO_OBJETO_CUSTO = :objeto_custo AND CC.CONTA = :codigo_empenho";

// Takes the account's CODIGO_CONTA_CONTABIL, not the CONTA number that the queries above compare
// with the commitment. Passing the commitment here would look up a different key.
const char *const kObjetoAtivoDaConta =
    "SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CCO\n"
    "  JOIN KORVA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CCO.CODIGO_OBJETO_CUSTO\n"
    " WHERE CCO.CODIGO_CONTA_CONTABIL = :codigo_conta AND O.CODIGO_OBJETO_CUSTO = :objeto_custo AND O.ATIVO = 1";

// Read under both charts, as the group hangs on the commitment itself. A commitment that is not in
// EMPENHO returns no row and fails the group rule in RegrasUsuario.
const char *const kGrupoEmpenho =
    "SELECT /*PRG #4044*/ G.TIPO FROM KORVA_GER.EMPENHO E\n"
    "  JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
    " WHERE E.CODIGO_EMPENHO = :codigo_empenho";

// Shared by the save and the delete rule, so both refuse a note's line in the same words.
const QString kMensagemNota =
    QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de "
                   "Entrada, é necessário ajustar a Distribuição Financeira da Nota!");

} // namespace

// ---------------------------------------------------------------- buttons

bool TPaginaDistribuicao::PermissaoDistribuicao(int Acao)
{
    // The position is the action code: 0 adds, 1 changes, 2 deletes. A code outside the range is
    // clamped to the nearest word, so the array is not read past its end; the code affects the
    // message, not the checks.
    static const char *const verbos[] = {"adicionar", "alterar", "excluir"};
    const QString verbo = QString::fromLatin1(verbos[qBound(0, Acao, 2)]);
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    // One flag governs adding, changing and deleting, although its column speaks of deleting.
    const QVector<QVariant> permite = PrimeiraLinha(QStringLiteral(
        "SELECT /*PRG #4050*/ PERMITE_EXCLUIR_DISTRIB_FIN FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    // Permission has to be granted: no employee row for the login, a null flag and 0 are each a
    // refusal.
    if (permite.isEmpty() || permite[0].toInt() == 0) {
        MessageDlg(QStringLiteral("Usuário não possui permissão para ") + verbo +
                       QStringLiteral(" a Distribuição Financeira !"),
                   mtInformation, mbOK);
        return false;
    }
    // The remaining checks concern approved titles and apply just where the payment approval
    // setting is 1.
    if (ValorConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1)
        return true;
    const QString situacao = j->CampoTitulo("SITUACAO_APROVACAO")->AsString();
    if (situacao != QLatin1String("A") && situacao != QLatin1String("V"))
        return true;
    // Titles of origin P stay open to change even when their status is A or V.
    if (j->CampoTitulo("ORIGEM")->AsString() == QLatin1String("P"))
        return true;
    const QVector<QVariant> altera = PrimeiraLinha(
        QStringLiteral("SELECT /*PRG #4050*/ ALTERAR_DISTRIBUICAO FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    // The default is the reverse of the first flag: a null or a missing row lets the user go on,
    // and an explicit 0 refuses.
    if (!altera.isEmpty() && !altera[0].isNull() && altera[0].toInt() == 0) {
        MessageDlg(QStringLiteral("Usuário não possui permissão para ") + verbo +
                       QStringLiteral(" a Distribuição Financeira de Títulos Aprovados ou Vistados !"),
                   mtInformation, mbOK);
        return false;
    }
    return true;
}

void TPaginaDistribuicao::b_adicionaClick(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    // A title shown for reading has its page's commands off: reached anyway, they do nothing.
    if (!b_adiciona->Enabled())
        return;
    TQuery *t = TabelaEmEdicao(j->MainTable);
    TField *valor = j->CampoTitulo("VALOR");
    if (PermissaoDistribuicao(0) && (EmEdicao(t) || valor->Value() != valor->OldValue())) {
        // A line needs its title stored, and committed: a failed line must not take it back.
        // A title shown for reading is stored as it is.
        if (!j->SomenteLeitura()) {
            // Grava stores the title first because the line refers to its key and RegraPrazo finds
            // the company through the stored title row. Edit then puts the title back in edit so
            // the user can carry on.
            j->Grava();
            t->Edit();
        }
        F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(j->Q_Custo_Titulo_Pagar);
    }
    // A title shown for reading stays out of edit: its fields would take what closing drops.
    if (!EmEdicao(t) && j->AtivaOuDesativa && !j->SomenteLeitura())
        t->Edit();
    j->desabilita_origem_avulso();
}

void TPaginaDistribuicao::b_modificaClick(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (!PermissaoDistribuicao(1) || !b_modifica->Enabled())
        return;
    TQuery *linhas = j->Q_Custo_Titulo_Pagar;
    // With the line query closed or empty there is no current line to change.
    if (!linhas->Active() || linhas->IsEmpty())
        return;
    TQuery *t = TabelaEmEdicao(j->MainTable);
    TField *valor = j->CampoTitulo("VALOR");
    // A title still being inserted has no stored row for the line's rules to read, and a changed
    // value must be stored before lines are measured against it. Other pending edits do not force
    // a save here and stay pending.
    if (t->State() == dsInsert || valor->Value() != valor->OldValue()) {
        j->Grava();
        t->Edit();
    }
    F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(linhas);
}

void TPaginaDistribuicao::b_excluiClick(TObject *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    if (!b_exclui->Enabled() || !PermissaoDistribuicao(2))
        return;
    F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(j->Q_Custo_Titulo_Pagar);
    // The totals are reopened after the deletion, since the amounts read below would otherwise
    // still include the deleted line.
    AbreTotaisCusto();
    // The text doubles as the flag: empty means nothing to warn about. With no line left it is the
    // title's whole value; otherwise it is A_DISTRIBUIR when positive, so 300.00 left warns of
    // 300.00, while zero or an excess is silent. The message does not undo the deletion.
    QString falta;
    if (j->Q_Custo_Titulo_Pagar->IsEmpty())
        falta = j->CampoTitulo("VALOR")->AsString();
    else if (!j->Q_Total_Custo->IsEmpty() &&
             j->Q_Total_Custo->FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat() > 0)
        falta = j->Q_Total_Custo->FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsString();
    if (!falta.isEmpty())
        MessageDlg(QStringLiteral("Atenção! Faltam ") + falta +
                       QStringLiteral(" a serem distribuídos na apuração dos custos!!!"),
                   mtWarning, mbOK);
}

// ---------------------------------------------------------------- totals

void TPaginaDistribuicao::AbreTotaisCusto()
{
    // Keyed by the title on the detail. Callers reopen through here whenever they need the stored
    // lines counted afresh.
    Janela().AbreComChave(Janela().Q_Total_Custo, "SEQUENCIAL_TITULO_PAGAR");
}

void TPaginaDistribuicao::Q_Total_CustoAfterOpen(TDataSet *)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TQuery *total = j->Q_Total_Custo;
    // The totals take the title's own mask, so they read in the same format as its value.
    const QString mascara = j->CampoTitulo("MASCARA")->AsString();
    for (const char *c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        total->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(mascara);
    // Without stored lines the whole value of the title is still to be distributed.
    TDataSource *fonte = total->IsEmpty() ? j->DS_TituloPagar : DS_Total_Custo;
    // Must follow the same test as the source above: VALOR belongs to the title and A_DISTRIBUIR
    // to the totals, and a mixed pair would bind the label to the wrong query.
    const char *campo = total->IsEmpty() ? "VALOR" : "A_DISTRIBUIR";
    Liga(DBText12, fonte, campo);
    // The line window has its own copy of this label, and may not exist yet when the totals open.
    if (F_Titulo_Pagar_Detalhe_Custo)
        Liga(F_Titulo_Pagar_Detalhe_Custo->DBText12, fonte, campo);
}

void TPaginaDistribuicao::Q_Custo_Titulo_PagarAfterOpen(TDataSet *)
{
    // The format is set through FindField so that a result without a VALOR column is passed over.
    if (TField *valor = Janela().Q_Custo_Titulo_Pagar->FindField(QStringLiteral("VALOR")))
        valor->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}

void TPaginaDistribuicao::Q_Custo_Titulo_PagarAfterInsert(TDataSet *D)
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    // The key is drawn from the sequence as soon as the line is inserted, so a line that is then
    // cancelled leaves a gap in the numbers.
    D->FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR"))
        ->SetAsFloat(ProximoValorSequencia(QStringLiteral("KORVA_FIN.SQ_CUSTO_TITULO_PAGAR")));
    D->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(j->Chave());
    // Reopened before the default is read, so the proposed value takes in the lines stored since
    // the last opening.
    AbreTotaisCusto();
    TQuery *total = j->Q_Total_Custo;
    // Proposes what is still missing: with 600.00 left in A_DISTRIBUIR the new line starts at
    // 600.00, and without a totals row it starts at the title's full value. The user may change
    // it; Verifica_Rateio compares the sum later.
    D->FieldByName(QStringLiteral("VALOR"))
        ->SetValue(total->IsEmpty() ? j->CampoTitulo("VALOR")->Value()
                                    : total->FieldByName(QStringLiteral("A_DISTRIBUIR"))->Value());
}

void TPaginaDistribuicao::Q_Custo_Titulo_PagarAfterPost(TDataSet *)
{
    // The line just stored means the query is normally not empty, so GeraCustoTituloPagar goes on
    // only if the title's VALOR also has an unsaved change.
    GeraCustoTituloPagar();
}

// ---------------------------------------------------------------- save and delete rules

bool TPaginaDistribuicao::CustoDaNota() const
{
    const TF_Titulo_Pagar_Detalhe *j = &Janela();
    // Tells whether the goods-receipt note owns the lines. The title must name a note and have
    // origin M; the note must exist, have origin M too and carry an entry date; and that date must
    // reach the configured start. Failing one of these leaves the lines to the user.
    TField *nota = j->CampoTitulo("SEQUENCIAL_NOTA_ENTRADA");
    if (nota->IsNull() || j->CampoTitulo("ORIGEM")->AsString() != QLatin1String("M"))
        return false;
    const QVector<QVariant> n =
        PrimeiraLinha(QStringLiteral("SELECT /*PRG #1754*/ ORIGEM, DATA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE "
                                     "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
                      {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota->Value()}});
    if (n.isEmpty() || n[0].toString() != QLatin1String("M") || n[1].isNull())
        return false;
    const QVariant desde = ValorConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    // The start date itself is included: with a start of 1 March, a note entered at midnight that
    // day is covered and one entered on 28 February is not. Without the setting no note is
    // covered.
    return !desde.isNull() && desde.toDateTime() <= n[1].toDateTime();
}

void TPaginaDistribuicao::RegrasUsuario(TQuery *L, bool Unificado, int N)
{
    const TF_Titulo_Pagar_Detalhe *j = &Janela();
    // N is the count of cost objects of the loaded account. Under the unified chart most refusals
    // below need N above 1, so an account with one object or none passes them; under the old chart
    // N has no effect.
    const QVariant e = L->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    TField *objeto = L->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    // A line without a cost object is checked as cost object 0.
    const QVariant o = objeto->IsNull() ? QVariant(QStringLiteral("0")) : QVariant(objeto->AsString());
    const Params p{{QStringLiteral("codigo_empenho"), e},
                   {QStringLiteral("codigo_empresa"), j->CampoTitulo("CODIGO_EMPRESA")->Value()},
                   {QStringLiteral("objeto_custo"), o}};
    // METODO_C skips the block of user checks that follows. The cost object test further down
    // still goes through the user's own objects, whatever this setting says.
    const bool usuario =
        ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C");
    if (usuario) {
        if (!Unificado && Conta(SqlEmpenhoDoUsuario(), p) == 0)
            Recusa(QStringLiteral("Empenho Inexistente ou não permitido para o usuário!"), mtWarning);
        if (Unificado && Conta(SqlContaDoUsuario(false), p) == 0 && N > 1)
            Recusa(QStringLiteral("Conta Contábil Inexistente ou não permitida para o usuário!"), mtWarning);
        if (!objeto->IsNull()) {
            if (!Unificado && Conta(SqlObjetoDoUsuario(), p) == 0)
                Recusa(QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!"), mtWarning);
            if (Unificado && Conta(QString::fromUtf8(kObjetoDaContaDoUsuario), p) == 0 && N > 1)
                Recusa(QStringLiteral(
                           "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a "
                           "conta, verifique no Plano de Contas Unificado, aba Objeto Custo!"),
                       mtWarning);
        }
    }
    // Because a missing object is sent as 0, a line without one passes here just when the
    // commitment is linked to object 0 in the title's company.
    if (!Unificado && Conta(QString::fromUtf8(kEmpenhoDoObjeto), p) == 0)
        Recusa(QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!"), mtWarning);
    if (Unificado && Conta(QString::fromUtf8(kContaDoObjeto), p) == 0 && N > 1)
        Recusa(QStringLiteral("Conta Contábil não cadastrada ou não permitida para o objeto de custo!"), mtWarning);
    if (!objeto->IsNull()) {
        // The unified chart uses the looser count, where an active object of the user that has no
        // account is accepted for whatever commitment was typed.
        const int n = Unificado ? Conta(SqlContaDoUsuario(true), p) : Conta(SqlObjetoDoUsuario(), p);
        if (n == 0 && (!Unificado || N > 1))
            Recusa(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"), mtWarning);
    }
    // Applies to both charts and regardless of N. A commitment without a group gives an empty text
    // and is refused like a group of another type.
    const QString grupo = PrimeiraLinhaCom(QString::fromUtf8(kGrupoEmpenho), p).value(0).toString();
    if (grupo != QLatin1String("D") && grupo != QLatin1String("I"))
        Recusa(
            QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"),
            mtError);
}

void TPaginaDistribuicao::RegraPrazo(TQuery *L)
{
    const TF_Titulo_Pagar_Detalhe *j = &Janela();
    TField *venc = j->CampoTitulo("DATA_VENCIMENTO");
    // TRUNC drops the time of day so the term is a whole number of days. If either date is null
    // the term is null and is read as 0 below. This minimum comes from the local company, the
    // commitment's own one from the title's company.
    const QVector<QVariant> local = PrimeiraLinha(
        QStringLiteral("SELECT /*PRG #4044*/ DIAS_MINIMO_VENCIMENTO, TRUNC(:data_vencimento) - TRUNC(:data_emissao) "
                       "PRAZO FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa_local"),
        {{QStringLiteral("data_vencimento"), venc->IsNull() ? QVariant() : QVariant(venc->AsDateTime())},
         {QStringLiteral("data_emissao"),
          j->CampoTitulo("DATA_EMISSAO")->IsNull() ? QVariant()
                                                   : QVariant(j->CampoTitulo("DATA_EMISSAO")->AsDateTime())},
         {QStringLiteral("codigo_empresa_local"), j->CampoTitulo("CODIGO_EMPRESA_LOCAL")->Value()}});
    const int prazo = local.value(1).toInt();
    // A title with a settlement date is freed from the company's general minimum, but a minimum of
    // the commitment found next still applies to it.
    int minimo = j->CampoTitulo("DATA_BAIXA")->IsNull() ? local.value(0).toInt() : 0;
    // The -1 marks a commitment with no minimum of its own, to keep it apart from a real 0. When
    // several rows fit, the smallest number of days counts.
    const QVector<QVariant> doEmpenho = PrimeiraLinha(
        QStringLiteral(
            "SELECT /*PRG #4044*/ NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM KORVA_FIN.PARAMETROS_EMPENHO PE\n"
            "  JOIN KORVA_FIN.PARAMETROS P ON P.ID_PARAMETRO = PE.ID_PARAMETRO\n"
            " WHERE P.CODIGO_EMPRESA = (SELECT T.CODIGO_EMPRESA FROM KORVA_FIN.TITULO_PAGAR T\n"
            "                            WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar)\n"
            "   AND PE.CODIGO_EMPENHO = :codigo_empenho"),
        {{QStringLiteral("sequencial_titulo_pagar"), j->Chave()},
         {QStringLiteral("codigo_empenho"), L->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value()}});
    // The commitment's minimum replaces the general one, whether higher or lower. A 0 here
    // switches the rule off for that commitment.
    if (doEmpenho.value(0).toInt() >= 0)
        minimo = doEmpenho.value(0).toInt();
    // Reaching the minimum is enough: with 5 days, a title issued on the 1st and due on the 6th
    // passes, and one due on the 4th has a term of 3 and goes on to the release check.
    if (minimo <= 0 || prazo >= minimo)
        return;
    // A short term is still accepted when this user has a release for the title and due date; 0
    // means there is none.
    if (VerificaLiberacaoVencimento(
            j->CampoTitulo("CODIGO_EMPRESA")->AsFloat(), j->CampoTitulo("CODIGO_FORNECEDOR")->AsFloat(),
            j->CampoTitulo("NUMERO_TITULO")->AsString(), UsuarioAtual().trimmed().toUpper(), venc->AsDateTime()) == 0)
        Recusa(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo), mtInformation);
}

void TPaginaDistribuicao::RegrasConta(TQuery *L)
{
    const TF_Titulo_Pagar_Detalhe *j = &Janela();
    TF_Titulo_Pagar_Detalhe_Custo *c = F_Titulo_Pagar_Detalhe_Custo;
    TField *empenho = L->FieldByName(QStringLiteral("CODIGO_EMPENHO"));
    TField *objeto = L->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    // Must come first: it loads the account that the checks below read, and also sets the line's
    // cost object from it. The object tested afterwards is therefore the one left by this call.
    c->verifica_conta_contabil(empenho->AsFloat());
    TQuery *conta = c->Q_ContaContabil;
    const int n = conta->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger();
    // An account with cost objects demands one of its active ones. A line without an object binds
    // null, which matches no row, and so is refused as well.
    if (n >= 1 &&
        Conta(QString::fromUtf8(kObjetoAtivoDaConta),
              {{QStringLiteral("codigo_conta"), conta->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value()},
               {QStringLiteral("objeto_custo"), objeto->IsNull() ? QVariant() : QVariant(objeto->AsString())}}) == 0)
        Recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
               mtError);
    // An account without a cost centre keeps no object: the field is emptied quietly rather than
    // refused.
    if (conta->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 0 && !objeto->IsNull())
        objeto->Clear();
    // The commitment must also come back from the financial module's own lookup for the title's
    // company. An empty commitment skips this test.
    if (!empenho->IsNull() &&
        PrimeiraLinhaCom(SqlEmpenhos(true, true),
                         {{QStringLiteral("codigo_empenho"), empenho->Value()},
                          {QStringLiteral("codigo_empresa"), j->CampoTitulo("CODIGO_EMPRESA")->Value()}})
            .isEmpty())
        Recusa(QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la "
                              "no cadastro de Plano de Contas! "),
               mtError);
}

void TPaginaDistribuicao::Q_Custo_Titulo_PagarBeforePost(TDataSet *D)
{
    auto *L = static_cast<TQuery *>(D);
    TF_Titulo_Pagar_Detalhe_Custo *c = F_Titulo_Pagar_Detalhe_Custo;
    const bool unificado = c->plano_contas_unificado == 1;
    TQuery *conta = c->Q_ContaContabil;
    // The count belongs to the account last loaded in the line window, as RegrasConta loads it
    // again only after RegrasUsuario has run. With nothing loaded it is 0, which lets the rules
    // that need N above 1 pass.
    const int n = conta->Active() ? conta->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() : 0;
    RegrasUsuario(L, unificado, n);
    RegraPrazo(L);
    if (unificado)
        RegrasConta(L);
    // Tested after RegrasConta, so an object which that step set or cleared counts as a change
    // too. On a note's line the value and the history may still be changed, but not the commitment
    // or the object, and no line may be added.
    if (CustoDaNota()) {
        const auto mudou = [L](const char *campo) {
            TField *f = L->FieldByName(QString::fromLatin1(campo));
            return f->Value() != f->OldValue();
        };
        if (L->State() == dsInsert || mudou("CODIGO_EMPENHO") || mudou("CODIGO_OBJETO_CUSTO"))
            Recusa(kMensagemNota, mtError);
    }
    TField *codigo = L->FieldByName(QStringLiteral("CODIGO_HISTORICO"));
    // The line stores the history's internal ID next to the code the user types. It is derived
    // again at each save, and a blank code clears it, so the two do not drift apart.
    L->FieldByName(QStringLiteral("ID_HISTORICO"))
        ->SetValue(codigo->IsNull() || codigo->AsString().trimmed().isEmpty()
                       ? QVariant()
                       : BuscaValor(QStringLiteral("KORVA_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"),
                                    QStringLiteral("Codigo_Historico"), QString(), codigo->Value()));
}

void TPaginaDistribuicao::Q_Custo_Titulo_PagarBeforeDelete(TDataSet *)
{
    // Deleting has no exceptions for a note's line, unlike a change, where some columns stay open.
    if (CustoDaNota())
        Recusa(kMensagemNota, mtError);
}

// ---------------------------------------------------------------- sum check and the note's lines

void TPaginaDistribuicao::Verifica_Rateio()
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    const double valor = j->CampoTitulo("VALOR")->AsFloat();
    // A title of value zero has nothing to distribute, and with AtivaOuDesativa off the check does
    // not run.
    if (!j->AtivaOuDesativa || valor == 0)
        return;
    // Whether the lines must add up depends on the kind of title; for a kind that does not demand
    // it, an incomplete distribution is accepted.
    const QVariant obrigatorio =
        BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_TITULO"), QStringLiteral("obrigatorio_rateio_custo_pagar"),
                   QStringLiteral("Codigo_especie"), QString(), j->CampoTitulo("CODIGO_ESPECIE")->Value());
    if (obrigatorio.toInt() != 1)
        return;
    // The sum is read from the table, so a line still being typed is not included. NVL turns a
    // title without lines into 0, which then fails against a value other than zero.
    const double soma = PrimeiraLinha(QStringLiteral("SELECT /*PRG #4044*/ NVL(SUM(VALOR), 0) TOTAL FROM "
                                                     "KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
                                                     ":sequencial_titulo"),
                                      {{QStringLiteral("sequencial_titulo"), j->Chave()}})
                            .value(0)
                            .toDouble();
    const QString formato = QStringLiteral("##,###,###,##0.00");
    // Both amounts are compared as they print, with two decimals, so binary rounding in a sum does
    // not cause a refusal: 0.1 + 0.2 and 0.3 both become 0.30. A difference of a whole cent still
    // shows.
    const QString textoValor = FormatFloat(formato, valor);
    const QString textoSoma = FormatFloat(formato, soma);
    if (textoValor == textoSoma)
        return;
    if (F_GerarParcelasContasPagar)
        F_GerarParcelasContasPagar->v_new_sequencial = 0;
    // The title is put back in edit before the refusal so that the user can correct its value at
    // once.
    if (!EmEdicao(j->MainTable))
        j->MainTable->Edit();
    Recusa(QStringLiteral("O total do rateio custo ( ") + textoSoma + QStringLiteral(" ) não confere com o \n") +
               QStringLiteral("valor do título ( ") + textoValor + QStringLiteral(" ) !"),
           mtError);
}

void TPaginaDistribuicao::GeraCustoTituloPagar()
{
    TF_Titulo_Pagar_Detalhe *j = &Janela();
    TQuery *t = j->MainTable;
    if (!t || !t->Active())
        return;
    if (j->ActiveControl() == j->DBEdit7)
        Foca(j->dbMultaPerc);
    TField *nota = j->CampoTitulo("SEQUENCIAL_NOTA_ENTRADA");
    TField *valor = j->CampoTitulo("VALOR");
    // A title not yet stored has no lines to write.
    if (nota->IsNull() || t->State() == dsInsert)
        return;
    TQuery *linhas = j->Q_Custo_Titulo_Pagar;
    // Existing lines are kept while the title's value is unchanged. They are written again when
    // there are none yet or when the value differs from the stored one.
    if (linhas->Active() && !linhas->IsEmpty() && valor->Value() == valor->OldValue())
        return;
    const QVariant desde = ValorConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    TField *emissao = j->CampoTitulo("DATA_EMISSAO");
    // The start date is held against the title's issue date here, whereas CustoDaNota holds the
    // same setting against the note's entry date.
    if (desde.isNull() || emissao->IsNull() || desde.toDateTime() > emissao->AsDateTime())
        return;
    // The note's lines go with the title's own save, in one transaction: a failure leaves
    // both as they were, and no commit of the note's step carries edits not yet saved.
    const auto linhasDaNota = [j, nota] {
        TParams p;
        p.CreateParam(ftFloat, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota->Value());
        // The key and the due date are read when the step runs, not when it is defined, so they
        // are the ones the title has at that moment.
        p.CreateParam(ftFloat, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(j->Chave());
        TParam *venc = p.CreateParam(ftDateTime, QStringLiteral("DATA_VENCIMENTO"));
        TField *v = j->CampoTitulo("DATA_VENCIMENTO");
        // A missing due date is sent as a null of date type, so the procedure receives its third
        // argument either way.
        if (v->IsNull())
            venc->Clear();
        else
            venc->SetAsDateTime(v->AsDateTime());
        // Run on the title query's own database connection, which is what puts the note's lines in
        // the title's transaction.
        j->MainTable->Database()->Execute(
            QStringLiteral("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA, "
                           ":SEQUENCIAL_TITULO_PAGAR, :DATA_VENCIMENTO); END;"),
            &p);
    };
    TDatabase *db = t->Database();
    if (t->State() == dsEdit) {
        // The window's own handler is kept here because this save passes its own step in its
        // place. That step calls the handler first, if one is set, and then writes the note's
        // lines.
        const TOnCommitProc daJanela = j->OnCommit;
        GravaEmTransacao(
            t, 0, [t] { t->Post(); },
            [&](quint8 Operacao) {
                if (daJanela)
                    daJanela(Operacao);
                linhasDaNota();
            },
            [t] { t->Edit(); });
        // The save ends the edit state, so the title is put back in edit for the user to continue.
        t->Edit();
    } else {
        // Inside a save already, its commit takes the lines with the title.
        NaTransacao(db, linhasDaNota);
    }
    // The procedure writes the lines in the database, behind the line query, so the query is
    // opened again to show them.
    j->AbreComChave(linhas, "SEQUENCIAL_TITULO_PAGAR");
}
