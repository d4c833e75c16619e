/*
 * Shows a modal window that edits the current row of a query. NovoRegistro, AlteraRegistro and
 * ConsultaRegistro take the query and show the window; ExcluiRegistro deletes without showing it.
 * Saving goes through Grava, which posts inside a transaction, and closing goes through FormClose,
 * which asks about unsaved changes. FSaveObjectsNow and FSomenteLeitura must be set before the
 * window is shown, because FormActivate, Grava and FormClose act on them. CliqueTitulo stands
 * apart and reorders the query behind a detail grid.
 */
#include "forms/c_detail_grid5.h"
#include "core/u_funcoes_bd.h"
#include "platform/ui/componentes.h"

#include "platform/data/dbtables.h"
#include "platform/exceptions.h"
#include "platform/ui/dbgrids.h"

#include <QScopeGuard>

namespace {
const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");

} // namespace

// With the lines SELECT, marker, ORDER BY "A" and Campo B, marca is 1, the last two lines go, and
// the marker and ORDER BY "B" are appended. With the SELECT line alone the result has four lines;
// the next call finds the marker at index 2, so the WHERE marker is not added twice.
QStringList OrdenaLinhasPorColuna(QStringList Linhas, const QString &Campo)
{
    int marca = -1;
    for (int i = 1; i < Linhas.size(); ++i)
        if (Linhas[i].contains(kMarcaOrderBy))
            marca = i;
    if (marca >= 0)
        Linhas.erase(Linhas.begin() + marca, Linhas.end());
    else
        Linhas << kMarcaWhere;
    Linhas << kMarcaOrderBy << QStringLiteral("ORDER BY ") + ColunaEntreAspas(Campo);
    return Linhas;
}

TF_DetailGrid5::TF_DetailGrid5(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_DetailGrid5"));
    SetCaption(QStringLiteral("F_DetailGrid5"));
    KeyPreview = true;
    MontaMenusDetalhe(this, PopupMenu1, Novo1, Grava1, Sair1, N1, PopupMenu2, Adiciona1, Modifica1, Exclui1,
                      ShortCut(VK_RETURN));
    BuildToolPanel(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel, 70, 26);
    ToolBar1->ShowHint = true;
    Template_Separator1 = CriaControle<TToolButton>(this, ToolBar1, QStringLiteral("Template_Separator1"));
    Template_Separator1->SetStyle(tbsSeparator);
    B_Novo = AddToolButton(this, ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                           QStringLiteral("Gravar e inserir um registro"));
    B_Grava = AddToolButton(this, ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                            QStringLiteral("Gravar e fechar a tela"));
    Template_Separator2 = CriaControle<TToolButton>(this, ToolBar1, QStringLiteral("Template_Separator2"));
    Template_Separator2->SetStyle(tbsDivider);
    B_Sair = AddToolButton(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"));
    for (TSpeedButton *b : {B_Novo, B_Grava, B_Sair})
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    siLang_F_DetailGrid5 = CriaComponente<TsiLang>(this, QStringLiteral("siLang_F_DetailGrid5"));
    TraducoesDetalhe(siLang_F_DetailGrid5, true);

    // Comes last: the binding goes through the button and menu item pointers, so they must exist
    // by now.
    LigaEventosDetalhe(this);
}

void TF_DetailGrid5::NovoRegistro(TQuery *MTable)
{
    MainTable = MTable;
    LePermissoesUsuario(NO_Insert, NO_Update, NO_Delete);
    if (RecusaSemDireito(NO_Insert, siLang_F_DetailGrid5, kIdsSemIncluir))
        return;
    FSavedObjects.Restaura(this);
    FSaveObjectsNow = false;
    FSomenteLeitura = false;
    Novo();
    ShowModal();
    // A record still in insert or edit after the window closes is dropped, so the list's query
    // does not stay in that state.
    if (EmEdicao(MainTable))
        MainTable->Cancel();
}

void TF_DetailGrid5::AlteraRegistro(TQuery *MTable)
{
    MainTable = MTable;
    LePermissoesUsuario(NO_Insert, NO_Update, NO_Delete);
    // Salva parks OnShow in entry 0, so after a read-only showing the window may have none; it is
    // put back so that this showing runs it.
    if (!OnShow)
        OnShow = FSavedObjects.Entry(0).OnShow;
    // A user who may change gets the actions back that an earlier read-only showing took.
    if (!NO_Update)
        FSavedObjects.Restaura(this);
    FSaveObjectsNow = NO_Update;
    FSomenteLeitura = NO_Update;
    // Lives until the method returns, hence through ShowModal. With NO_Insert and NO_Update both
    // true it stays idle, since Salva disables the actions anyway.
    const TSemNovo semNovo(NO_Insert && !NO_Update, B_Novo, Novo1);
    Altera();
    ShowModal();
    if (EmEdicao(MainTable))
        MainTable->Cancel();
}

// With Pergunta false and Retorno other than mrYes nothing is checked or deleted. Otherwise an
// empty list or a missing right is refused before the question, so the user is not asked about a
// delete that cannot happen.
void TF_DetailGrid5::ExcluiRegistro(TQuery *MTable, bool Pergunta, int Retorno)
{
    if ((Pergunta || Retorno == mrYes) && NadaParaExcluir(MTable, siLang_F_DetailGrid5))
        return;
    if (Pergunta || Retorno == mrYes) {
        LePermissoesUsuario(NO_Insert, NO_Update, NO_Delete);
        if (RecusaSemDireito(NO_Delete, siLang_F_DetailGrid5, kIdsSemExcluir))
            return;
    }
    const int resposta = Pergunta
        ? MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault(QStringLiteral("IDS_0")), mtConfirmation, mbYesNo)
        : Retorno;
    if (resposta != mrYes)
        return;
    MainTable = MTable;
    GravaEmTransacao(
        MainTable, 1, [this] { MainTable->Delete(); }, OnCommit, [this] { Cancela(); });
}

void TF_DetailGrid5::ConsultaRegistro(TQuery *MTable)
{
    MainTable = MTable;
    MostraConsulta(this, MainTable, FSavedObjects, FSaveObjectsNow, FSomenteLeitura);
}

void TF_DetailGrid5::Novo()
{
    TabelaEmEdicao(MainTable)->Insert();
}
void TF_DetailGrid5::Altera()
{
    TabelaEmEdicao(MainTable)->Edit();
}

void TF_DetailGrid5::Grava()
{
    if (RecusaSemDireito(FSomenteLeitura, siLang_F_DetailGrid5, kIdsSemAlterar))
        Abort();
    // After a failure Altera puts the record back in edit state and the error travels on, so
    // B_NovoClick does not reach Novo and B_GravaClick does not reach Close.
    GravaEmTransacao(
        MainTable, 0, [this] { MainTable->Post(); }, OnCommit, [this] { Altera(); });
}

void TF_DetailGrid5::Cancela()
{
    TabelaEmEdicao(MainTable)->CancelUpdates();
}
void TF_DetailGrid5::ExecutaOnExit()
{
    ExecutaSaidaCampo(this, true);
}

void TF_DetailGrid5::CliqueTitulo(TColumn *Column)
{
    TCursorAmpulheta ampulheta;
    auto *q = Column && Column->Grid() ? dynamic_cast<TQuery *>(Column->Grid()->DataSet()) : nullptr;
    if (!q)
        return;
    const QStringList linhas = OrdenaLinhasPorColuna(q->SQL->Lines(), Column->FieldName());
    q->Close();
    q->SQL->Assign(linhas);
    q->Open();
}

void TF_DetailGrid5::B_NovoClick(TObject *Sender)
{
    if (RecusaSemDireito(NO_Insert, siLang_F_DetailGrid5, kIdsSemIncluir))
        Abort();
    // The exit handler comes first, so that text still in the focused edit is in the record when
    // Grava posts it.
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow(Sender);
}

void TF_DetailGrid5::B_GravaClick(TObject *)
{
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(TObject *)
{
    Close();
}
void TF_DetailGrid5::Novo1Click(TObject *)
{
    B_Novo->Click();
}
void TF_DetailGrid5::Grava1Click(TObject *)
{
    B_Grava->Click();
}
void TF_DetailGrid5::Sair1Click(TObject *)
{
    B_Sair->Click();
}

void TF_DetailGrid5::FormCreate(TObject *)
{
    OnCommit = [](quint8) {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(TObject *)
{
    if (FirstTabField && FirstTabField->CanFocus())
        FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(TObject *)
{
    // One-shot: the flag is cleared after Salva, so a later activation in the same showing does
    // not repeat it.
    if (!FSaveObjectsNow)
        return;
    FSavedObjects.Salva(this, B_Sair, Sair1);
    FSaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(TObject *, TCloseAction &Action)
{
    if (!MainTable || NO_Update || FSomenteLeitura)
        return;
    // Leaving the field first brings its last text into the record; otherwise the check below
    // could miss it and the window would close without asking.
    if (EmEdicao(MainTable))
        ExecutaOnExit();
    if (!TemAlteracaoPendente(MainTable))
        return;
    PerguntaGravar(
        siLang_F_DetailGrid5->GetTextOrDefault(QStringLiteral("IDS_1")), this, Action, [this] { Grava(); },
        [this] { Cancela(); });
}

void TF_DetailGrid5::FormKeyPress(TObject *, char16_t &Key)
{
    EnterRule(this, Key, eeMemo);
}
