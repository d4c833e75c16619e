// Saving, closing and reloading the title of the detail window.
#include "payables/u_titulo_pagar_detalhe.h"

#include "core/u_funcoes_bd.h"
#include "payables/consulta_linha.h"
#include "payables/u_titulo_pagar.h"
#include "platform/data/dbtables.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"

#include <QScopeGuard>

namespace {} // namespace

void TF_Titulo_Pagar_Detalhe::B_GravaClick(TObject *Sender)
{
    // A title shown only for viewing is never written.
    if (!AtivaOuDesativa) {
        // For a title only shown the button merely closes the window, and FormClose then drops
        // whatever the controls wrote.
        Close();
        return;
    }
    TQuery *t = TabelaEmEdicao(MainTable);
    // Number and kind are checked before the inherited click starts the save. A text of blanks
    // counts as empty because it is trimmed.
    if (t->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString().trimmed().isEmpty())
        Recusa(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), mtError);
    if (t->FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString().trimmed().isEmpty())
        Recusa(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"), mtError);
    // The inherited click is to find the title in edit state, whatever state it was left in.
    if (!EmEdicao(t))
        t->Edit();
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick(TObject *Sender)
{
    // Refused before the costs are generated or the title saved.
    if (RecusaSemDireito(NO_Insert, siLang_F_DetailGrid2, kIdsSemIncluir))
        Abort();
    TQuery *t = TabelaEmEdicao(MainTable);
    GeraCustoTituloPagar();
    Verifica_Rateio();
    // The state is tested after the two cost steps and not before them, so the inherited click
    // gets the title in edit even if one of them ended the edit.
    if (!EmEdicao(t))
        t->Edit();
    TF_DetailGrid2::B_NovoClick(Sender);
    b_parcela->SetEnabled(true);
    if (B_Novo->Enabled() && RG_Origem->CanFocus())
        RG_Origem->SetFocus();
    // RecarregaTitulo locks some of these controls for a stored title, and DescontoSaiu locks the
    // limit date when there is no discount. A new title has to start with them open.
    DBEdit20->SetEnabled(true);
    DBEdit20->SetReadOnly(false);
    DBEdit20->SetColor(clWindow);
    b_Empresa->SetEnabled(true);
    AdrockDBCalcEdit4->SetEnabled(true);
    DBDateEdit4->SetEnabled(true);
    for (TDBMemo *m : {edmObservacao, edmObservacaoPagEletronico}) {
        m->SetEnabled(true);
        m->SetReadOnly(false);
    }
}

// Sends the cached changes in a fixed order: Post puts the row in the cache, ApplyUpdates writes
// it to the database and CommitUpdates clears the cache. Clearing it before a successful write
// would lose the changes. The title ends in edit state, also after a failure, and the exception
// goes on to the caller.
void TF_Titulo_Pagar_Detalhe::Gravar(TQuery *Tabela)
{
    try {
        if (EmEdicao(Tabela))
            Tabela->Post();
        Tabela->ApplyUpdates();
        Tabela->CommitUpdates();
        Tabela->Edit();
    } catch (...) {
        if (!EmEdicao(Tabela))
            Tabela->Edit();
        throw;
    }
}

// Settles pending changes first, then checks the costs and the minimum term, and only then resets
// the window. Each refusal leaves through Abort, so the reset at the end does not run while the
// window stays open.
void TF_Titulo_Pagar_Detalhe::FormClose(TObject *, TCloseAction &Action)
{
    TQuery *t = MainTable;
    // What the show computed by itself is not a change of the user's.
    if (t && t->Active() && t->CachedUpdates() && AlteracaoAGravar(t)) {
        if (!AtivaOuDesativa || SomenteLeitura()) {
            // Shown only for viewing: whatever the controls wrote is dropped, never saved.
            Cancela();
        } else if (!NO_Update) {
            PerguntaGravar(
                QStringLiteral("Dados alterados. Deseja gravar o registro?"), this, Action, [this] { Grava(); },
                [this] { Cancela(); });
            // caNone means the window is to stay open, so nothing below may run: the controls
            // would be unlocked and the edit cancelled under the user.
            if (Action == caNone)
                Abort();
        }
    }
    if (AtivaOuDesativa && t && t->Active()) {
        Verifica_Rateio();
        if (gerou_parcela == 1 && F_Titulo_Pagar) {
            TF_Titulo_Pagar *L = F_Titulo_Pagar;
            // The dataset is closed before its key changes. The test of Active further down then
            // keeps the minimum term check from reading a closed title.
            t->Close();
            t->ParamByName(QStringLiteral("chave"))->SetAsFloat(0);
            L->Combo_Empresa->SetKeyValue(0);
            L->Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), 0);
            L->CheckBox1->SetChecked(true);
            L->CheckBox2->SetChecked(false);
            L->CheckBox3->SetChecked(false);
            L->ComboBox1->SetItemIndex(0);
            // Setting the index from code does not fire the change event, so the handler is called
            // directly. The search is clicked last, when all the filters are in place.
            L->ComboBox1Change(L->ComboBox1);
            L->ComboBox2->SetItemIndex(0);
            L->Word_Search->SetText(QString());
            L->B_Pesquisa->Click();
        }
        if (t->Active() && !t->IsEmpty()) {
            const QVector<QVariant> local = PrimeiraLinha(
                QStringLiteral("SELECT /*PRG #4044*/ DIAS_MINIMO_VENCIMENTO, ID_PARAMETRO FROM KORVA_FIN.PARAMETROS "
                               "WHERE CODIGO_EMPRESA = :codigo_empresa"),
                {{QStringLiteral("codigo_empresa"), t->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value()}});
            // A company without parameters gives zero here, and zero means that there is no
            // minimum.
            int minimo = local.value(0).toInt();
            const QDateTime venc = t->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime();
            const QDateTime emissao = t->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime();
            // Counts whole days from issue to due date: the 1st to the 11th is 10. If either date
            // is missing the term is 0, which is below any positive minimum.
            const qint64 dias = venc.isValid() && emissao.isValid() ? emissao.date().daysTo(venc.date()) : 0;
            if (t->CachedUpdates() && AlteracaoAGravar(t)) {
                // MIN without a GROUP BY returns a row even if nothing matches, and NVL turns its
                // null into -1. That tells "no minimum set" apart from a minimum of 0.
                const QVector<QVariant> empenho = PrimeiraLinha(
                    QStringLiteral("SELECT /*PRG #4044*/ NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1)\n"
                                   "  FROM KORVA_FIN.CUSTO_TITULO_PAGAR C\n"
                                   "  JOIN KORVA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = :codigo_empresa\n"
                                   "  JOIN KORVA_FIN.PARAMETROS_EMPENHO PE ON PE.ID_PARAMETRO = P.ID_PARAMETRO\n"
                                   "   AND PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
                                   " WHERE C.SEQUENCIAL_TITULO_PAGAR = :chave"),
                    {{QStringLiteral("codigo_empresa"), t->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
                     {QStringLiteral("chave"), Chave()}});
                // The smallest minimum found through the title's costs replaces the company's,
                // even when it is lower. With 5 for the company and 10 and 7 through the costs, 7
                // counts: a term of 6 days is too short and 7 passes. A 0 switches the check off.
                if (!empenho.isEmpty() && empenho[0].toInt() >= 0)
                    minimo = empenho[0].toInt();
                if (minimo > 0 && dias < minimo) {
                    // A short term is refused only if Q_Conversao has no rows for this title and
                    // RegistroAlterado is false.
                    AbreComChave(Q_Conversao, "sequencial_titulo_pagar");
                    if (Q_Conversao->IsEmpty() && !RegistroAlterado(t)) {
                        MessageDlg(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo),
                                   mtInformation, mbOK);
                        PageControl1->SetActivePage(TabSheet1);
                        if (DBDateEdit2->CanFocus())
                            DBDateEdit2->SetFocus();
                        Action = caNone;
                        Abort();
                    }
                }
            }
        }
    }
    // Puts captions and controls back to their starting state, undoing the locks of
    // RecarregaTitulo and DescontoSaiu, so that they do not carry over to the next title shown.
    for (TLabel *l : {LbNacional, LbEstrangeira1, LbEstrangeira2})
        l->SetCaption(QStringLiteral("Liquidado"));
    lbMoedaNacional->SetCaption(QStringLiteral("Moeda Nacional"));
    for (TControl *c :
         std::initializer_list<TControl *>{DBEdit1,     DBEdit2,           DBEdit13,      DBEdit15,
                                           DBEdit18,    DBEdit20,          DBEdit4,       DBEdit7,
                                           dbMultaPerc, dbMoraPerc,        DBEdit12,      DBEdit8,
                                           DBEdit9,     DBEdit14,          DBEdit11,      DBEdit16,
                                           DBEdit10,    dbEdtTaxaBoleto,   dbdtDocumento, B_Local,
                                           b_Empresa,   B_Especie,         b_Fornecedor,  B_Contrato,
                                           b_Matricula, b_indice,          b_Banco,       DBDateEdit2,
                                           DBDateEdit3, DBDateEdit4,       edmObservacao, edmObservacaoPagEletronico,
                                           DBComboBox1, AdrockDBCalcEdit4, RG_Origem})
        c->SetEnabled(true);
    // The open edit is cancelled only now, because the checks above still read the title's fields.
    if (t && EmEdicao(t))
        t->Cancel();
    FNotasADesvincular = false;
}

// RecarregaTitulo copies this row by column name, so each alias has to match a field of the
// title's dataset to arrive there. Both calculated values are taken as of the database's current
// day, without its time.
QString SqlRecarregaTitulo()
{
    return QStringLiteral(
        "SELECT /*PRG #4043*/ T.*, E.CODIGO_ESPECIE,\n"
        "       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO,\n"
        "       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ATUALIZADO\n"
        "  FROM KORVA_FIN.TITULO_PAGAR T\n"
        "  JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar");
}

// Brings the stored title back into the cached row. Unlike Gravar, it leaves the dataset out of
// edit state when it has copied a row.
void TF_Titulo_Pagar_Detalhe::RecarregaTitulo()
{
    TQuery *t = TabelaEmEdicao(MainTable);
    // Runs on every way out, also when the title is not found or an exception passes. Being
    // declared first, it runs last: the events are already restored and ORIGEM already has the
    // stored value when the costs are opened and the note page is shown or hidden.
    const auto depois = qScopeGuard([this, t] {
        AbreComChave(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR");
        for (TControl *c : std::initializer_list<TControl *>{RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie,
                                                             DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice,
                                                             DBEdit7, DBEdit2, b_Fornecedor})
            c->SetEnabled(false);
        const QString origem = t->FieldByName(QStringLiteral("ORIGEM"))->AsString();
        const bool nota = origem == u"M" || origem == u"T" || origem == u"A";
        Label32->SetVisible(nota);
        TabSheet6->SetTabVisible(nota);
    });
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->SetText(SqlRecarregaTitulo());
    q.ParamByName(QStringLiteral("sequencial_titulo_pagar"))->SetAsFloat(Chave().toDouble());
    q.Open();
    if (q.IsEmpty())
        return;
    // The cached row takes the stored values and is taken as stored: nothing is sent, so no
    // row is written anywhere to refresh it, and the record rules of a save do not run.
    const auto eventos = std::make_tuple(t->BeforeEdit, t->AfterEdit, t->BeforePost, t->AfterPost);
    t->BeforeEdit = t->AfterEdit = t->BeforePost = t->AfterPost = nullptr;
    // Gives the four handlers back even if the copying fails; otherwise later edits and saves
    // would run without their record rules.
    const auto devolve =
        qScopeGuard([t, &eventos] { std::tie(t->BeforeEdit, t->AfterEdit, t->BeforePost, t->AfterPost) = eventos; });
    if (!EmEdicao(t))
        t->Edit();
    for (int i = 0; i < q.FieldCount(); ++i) {
        TField *origem = q.Fields->Fields(i);
        // A column without a matching field is skipped, and a field that the query does not bring
        // keeps its value.
        if (TField *destino = t->FindField(origem->FieldName()))
            destino->SetValue(origem->Value());
    }
    t->Post();
    t->CommitUpdates();
}
