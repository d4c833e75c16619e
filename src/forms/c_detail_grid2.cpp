#include "forms/c_detail_grid2.h"
#include "platform/ui/componentes.h"

#include "core/u_datamodule_library.h"
#include "core/u_funcoes_bd.h"
#include "platform/data/dbtables.h"
#include "platform/exceptions.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"

#include <QScopeGuard>
#include <memory>

namespace {
const QString kPermissoes = QStringLiteral(
    "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL");

bool Proibido(TQuery *Q, const QString &Campo)
{
    TField *f = Q->FieldByName(Campo);
    return !f->IsNull() && f->AsInteger() == 1;
}
} // namespace

void LePermissoesUsuario(bool &NO_Insert, bool &NO_Update, bool &NO_Delete)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL->Add(kPermissoes);
    q->Open();
    NO_Insert = Proibido(q.get(), QStringLiteral("NO_INSERT"));
    NO_Update = Proibido(q.get(), QStringLiteral("NO_UPDATE"));
    NO_Delete = Proibido(q.get(), QStringLiteral("NO_DELETE"));
}

TSavedObject &TSavedObjects::Entry(int Index)
{
    if (Index >= int(Items.size()))
        Items.resize(size_t(Index) + 1);
    return Items[size_t(Index)];
}

void TSavedObjects::Salva(TForm *Form, const TComponent *Sair, const TComponent *SairMenu)
{
    // States still saved from an earlier read-only showing are the controls' own: saving
    // over them would keep the actions disabled after the next insert.
    if (Count > 0)
        Restaura(Form);
    Form->Show();
    Entry(0).OnShow = Form->OnShow;
    Form->OnShow = nullptr;
    Count = 1;
    for (int i = 0; i < Form->ComponentCount(); ++i) {
        TComponent *c = Form->Components(i);
        if (IsExactly<TSpeedButton>(c) && c != Sair) {
            auto *b = static_cast<TSpeedButton *>(c);
            TSavedObject &e = Entry(Count++);
            e.SavedObject = c;
            e.SavedClass = c->ClassName();
            e.Enabled = b->Enabled();
            b->SetEnabled(false);
        } else if (IsExactly<TMenuItem>(c) && c != SairMenu) {
            auto *m = static_cast<TMenuItem *>(c);
            TSavedObject &e = Entry(Count++);
            e.SavedObject = c;
            e.SavedClass = c->ClassName();
            e.Enabled = m->Enabled();
            m->SetEnabled(false);
        } else if (IsExactly<TDBGrid>(c)) {
            auto *g = static_cast<TDBGrid *>(c);
            TSavedObject &e = Entry(Count++);
            e.SavedObject = c;
            e.SavedClass = c->ClassName();
            e.ReadOnly = g->ReadOnly();
            g->SetReadOnly(true);
        }
    }
}

void TSavedObjects::Restaura(TForm *Form)
{
    for (int i = 0; i < Count; ++i) {
        TSavedObject &e = Items[size_t(i)];
        if (i == 0) {
            Form->OnShow = e.OnShow;
            continue;
        }
        if (e.SavedClass == QLatin1String("TSpeedButton"))
            static_cast<TSpeedButton *>(e.SavedObject)->SetEnabled(e.Enabled);
        else if (e.SavedClass == QLatin1String("TMenuItem"))
            static_cast<TMenuItem *>(e.SavedObject)->SetEnabled(e.Enabled);
        else if (e.SavedClass == QLatin1String("TDBGrid"))
            static_cast<TDBGrid *>(e.SavedObject)->SetReadOnly(e.ReadOnly);
    }
    Count = 0;
}

TQuery *TabelaEmEdicao(TQuery *Tabela)
{
    if (!Tabela)
        throw EDatabaseError(QStringLiteral("Nenhuma tabela em edição."));
    return Tabela;
}

void GravaEmTransacao(TQuery *Tabela, quint8 Operacao, const std::function<void()> &Passo,
                      const TOnCommitProc &OnCommit, const std::function<void()> &AoFalhar)
{
    TDatabase *db = TabelaEmEdicao(Tabela)->Database();
    if (!db)
        Tabela->DatabaseError(QStringLiteral("Database '%1' não encontrado").arg(Tabela->DatabaseName()));
    if (!db->InTransaction())
        db->StartTransaction();
    try {
        Passo();
        Tabela->ApplyUpdates();
        if (OnCommit)
            OnCommit(Operacao);
        if (db->InTransaction())
            db->Commit();
    } catch (...) {
        // The first failure is the one the user must see; a second one on the way back
        // would only hide it.
        try {
            if (db->InTransaction())
                db->Rollback();
        } catch (...) {}
        try {
            AoFalhar();
        } catch (...) {}
        throw;
    }
    Tabela->CommitUpdates();
}

bool RecusaSemDireito(bool Proibido, TsiLang *Lang, const QString &Chave)
{
    if (!Proibido)
        return false;
    MessageDlg(Lang->GetTextOrDefault(Chave), mtWarning, mbOK);
    return true;
}

bool RecusaSemDireitoAgora(TsiLang *Lang, const QString &Chave)
{
    bool semIncluir = false, semAlterar = false, semExcluir = false;
    LePermissoesUsuario(semIncluir, semAlterar, semExcluir);
    const bool proibido = Chave == kIdsSemIncluir ? semIncluir : Chave == kIdsSemAlterar ? semAlterar : semExcluir;
    return RecusaSemDireito(proibido, Lang, Chave);
}

TSemNovo::TSemNovo(bool Ativo, TControl *B_Novo, TMenuItem *Novo1)
{
    if (!Ativo)
        return;
    FBotao = B_Novo;
    FItem = Novo1;
    FBotaoAntes = B_Novo->Enabled();
    FItemAntes = Novo1->Enabled();
    B_Novo->SetEnabled(false);
    Novo1->SetEnabled(false);
}

TSemNovo::~TSemNovo()
{
    if (FBotao)
        FBotao->SetEnabled(FBotaoAntes);
    if (FItem)
        FItem->SetEnabled(FItemAntes);
}

void MostraConsulta(TForm *Form, TQuery *Tabela, TSavedObjects &Salvos, bool &SaveObjectsNow, bool &SomenteLeitura)
{
    SomenteLeitura = true;
    SaveObjectsNow = true;
    const auto devolve = qScopeGuard([&] {
        SaveObjectsNow = false;
        Salvos.Restaura(Form);
        if (Tabela && EmEdicao(Tabela))
            Tabela->Cancel();
    });
    Form->ShowModal();
}

bool TemAlteracaoPendente(TQuery *Tabela)
{
    return Tabela->CachedUpdates() && Tabela->Active() && (Tabela->UpdatesPending() || RegistroAlterado(Tabela));
}

QString ColunaEntreAspas(const QString &Nome)
{
    QString n = Nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

TCursorAmpulheta::TCursorAmpulheta()
{
    Screen->SetCursor(crHourGlass);
}
TCursorAmpulheta::~TCursorAmpulheta()
{
    Screen->SetCursor(crDefault);
}

void ExecutaSaidaCampo(TForm *Form, bool AlwaysLeave)
{
    TWinControl *ativo = Form->ActiveControl();
    auto *edit = dynamic_cast<TDBEdit *>(ativo);
    if (!edit && !AlwaysLeave)
        return;
    TNotifyEvent handler;
    if (edit) {
        handler = edit->OnExit;
        edit->OnExit = nullptr;
    }
    const auto volta = qScopeGuard([&] {
        if (edit)
            edit->OnExit = handler;
        if (ativo && ativo->CanFocus() && Form->ActiveControl() != ativo)
            Form->SetActiveControl(ativo);
    });
    Form->SetActiveControl(nullptr);
    if (handler)
        handler(edit);
}

void PerguntaGravar(const QString &Pergunta, TForm *Form, TCloseAction &Action, const std::function<void()> &Grava,
                    const std::function<void()> &Cancela)
{
    switch (MessageDlg(Pergunta, mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // A failed save keeps the window open with what the user typed; the error
        // goes to the error window as from any handler.
        try {
            Grava();
        } catch (const Exception &e) {
            Action = caNone;
            Application->HandleException(Form, e);
        }
        break;
    case mrNo: Cancela(); break;
    default: Action = caNone; break;
    }
}

void MontaMenusDetalhe(TForm *Form, TPopupMenu *&PopupMenu1, TMenuItem *&Novo1, TMenuItem *&Grava1, TMenuItem *&Sair1,
                       TMenuItem *&N1, TPopupMenu *&PopupMenu2, TMenuItem *&Adiciona1, TMenuItem *&Modifica1,
                       TMenuItem *&Exclui1, TShortCut ModificaKey)
{
    PopupMenu1 = CriaComponente<TPopupMenu>(Form, QStringLiteral("PopupMenu1"));
    Novo1 = AddMenuItem(Form, PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), ShortCut(VK_INSERT));
    Grava1 = AddMenuItem(Form, PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"), ShortCut('S', ssCtrl));
    Sair1 = AddMenuItem(Form, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), ShortCut(VK_ESCAPE));
    N1 = AddMenuItem(Form, PopupMenu1, QStringLiteral("N1"), QStringLiteral("-"), scNone);
    PopupMenu2 = CriaComponente<TPopupMenu>(Form, QStringLiteral("PopupMenu2"));
    Adiciona1 =
        AddMenuItem(Form, PopupMenu2, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), ShortCut(VK_INSERT));
    Modifica1 = AddMenuItem(Form, PopupMenu2, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), ModificaKey);
    Exclui1 = AddMenuItem(Form, PopupMenu2, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                          ShortCut(VK_DELETE, ssCtrl));
    Form->SetPopupMenu(PopupMenu1);
}

bool NadaParaExcluir(TQuery *MTable, TsiLang *Lang)
{
    // An empty list has no current record: saying so beats the data set's own refusal.
    if (!MTable || !MTable->Active() || !MTable->IsEmpty())
        return false;
    MessageDlg(Lang->GetTextOrDefault(kIdsNadaParaExcluir), mtInformation, mbOK);
    return true;
}

void TraducoesDetalhe(TsiLang *Lang, bool Botoes)
{
    Lang->AddMessage(QStringLiteral("IDS_0"),
                     {QStringLiteral("Deseja excluir registro?"), QStringLiteral("Desea borrar el registro?"),
                      QStringLiteral("Do you delete record?")});
    Lang->AddMessage(kIdsNadaParaExcluir,
                     {QStringLiteral("Não há registro para excluir."), QStringLiteral("No hay registro para borrar."),
                      QStringLiteral("There is no record to delete.")});
    Lang->AddMessage(kIdsSemIncluir,
                     {QStringLiteral("Usuário sem permissão para incluir registros."),
                      QStringLiteral("Usuario sin permiso para incluir registros."),
                      QStringLiteral("User not allowed to insert records.")});
    Lang->AddMessage(kIdsSemAlterar,
                     {QStringLiteral("Usuário sem permissão para alterar registros."),
                      QStringLiteral("Usuario sin permiso para modificar registros."),
                      QStringLiteral("User not allowed to change records.")});
    Lang->AddMessage(kIdsSemExcluir,
                     {QStringLiteral("Usuário sem permissão para excluir registros."),
                      QStringLiteral("Usuario sin permiso para borrar registros."),
                      QStringLiteral("User not allowed to delete records.")});
    Lang->AddMessage(QStringLiteral("IDS_1"),
                     {QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                      QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?")});
    const QStringList novo{QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New")};
    const QStringList sair{QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit")};
    Lang->AddCaption(QStringLiteral("Novo1"), novo);
    Lang->AddCaption(QStringLiteral("Sair1"), sair);
    if (Botoes) {
        Lang->AddCaption(QStringLiteral("B_Novo"), novo);
        Lang->AddCaption(QStringLiteral("B_Sair"), sair);
    }
    Lang->AddCaption(QStringLiteral("Adiciona1"),
                     {QStringLiteral("&Adiciona"), QStringLiteral("&Añade"), QStringLiteral("&Adds")});
    Lang->AddCaption(QStringLiteral("Exclui1"),
                     {QStringLiteral("&Exclui"), QStringLiteral("&Borra"), QStringLiteral("&Delete")});
    if (DataModule_Library)
        Lang->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);
}

TF_DetailGrid2::TF_DetailGrid2(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_DetailGrid2"));
    SetCaption(QStringLiteral("F_DetailGrid2"));
    KeyPreview = true;
    MontaMenusDetalhe(this, PopupMenu1, Novo1, Grava1, Sair1, N1, PopupMenu2, Adiciona1, Modifica1, Exclui1,
                      ShortCut(VK_RETURN, ssAlt));
    siLang_F_DetailGrid2 = CriaComponente<TsiLang>(this, QStringLiteral("siLang_F_DetailGrid2"));
    BuildToolPanel(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel, 67, 26);
    ToolBar1->ShowHint = true;
    B_Novo = AddToolButton(this, ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                           QStringLiteral("Grava e insere um novo registro"));
    B_Grava = AddToolButton(this, ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                            QStringLiteral("Grava e fecha a tela"));
    B_Sair = AddToolButton(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a tela"));
    TraducoesDetalhe(siLang_F_DetailGrid2, false);

    LigaEventosDetalhe(this);
}

void TF_DetailGrid2::NovoRegistro(TQuery *MTable)
{
    LePermissoesUsuario(NO_Insert, NO_Update, NO_Delete);
    if (RecusaSemDireito(NO_Insert, siLang_F_DetailGrid2, kIdsSemIncluir))
        return;
    FSavedObjects.Restaura(this);
    MainTable = MTable;
    FSaveObjectsNow = false;
    FSomenteLeitura = false;
    Novo();
    ShowModal();
    if (EmEdicao(MainTable))
        MainTable->Cancel();
}

void TF_DetailGrid2::AlteraRegistro(TQuery *MTable)
{
    MainTable = MTable;
    LePermissoesUsuario(NO_Insert, NO_Update, NO_Delete);
    if (!OnShow)
        OnShow = FSavedObjects.Entry(0).OnShow;
    // A user who may change gets the actions back that an earlier read-only showing took.
    if (!NO_Update)
        FSavedObjects.Restaura(this);
    FSaveObjectsNow = NO_Update;
    FSomenteLeitura = NO_Update;
    const TSemNovo semNovo(NO_Insert && !NO_Update, B_Novo, Novo1);
    Altera();
    ShowModal();
    if (EmEdicao(MainTable))
        MainTable->Cancel();
}

void TF_DetailGrid2::ExcluiRegistro(TQuery *MTable)
{
    if (NadaParaExcluir(MTable, siLang_F_DetailGrid2))
        return;
    LePermissoesUsuario(NO_Insert, NO_Update, NO_Delete);
    if (RecusaSemDireito(NO_Delete, siLang_F_DetailGrid2, kIdsSemExcluir))
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    MainTable = MTable;
    GravaEmTransacao(
        MainTable, 1, [this] { MainTable->Delete(); }, OnCommit, [this] { Cancela(); });
}

void TF_DetailGrid2::ConsultaRegistro(TQuery *MTable)
{
    MainTable = MTable;
    MostraConsulta(this, MainTable, FSavedObjects, FSaveObjectsNow, FSomenteLeitura);
}

void TF_DetailGrid2::Novo()
{
    TabelaEmEdicao(MainTable)->Insert();
}
void TF_DetailGrid2::Altera()
{
    TabelaEmEdicao(MainTable)->Edit();
}

void TF_DetailGrid2::Grava()
{
    if (RecusaSemDireito(FSomenteLeitura, siLang_F_DetailGrid2, kIdsSemAlterar))
        Abort();
    ExecutaOnExit();
    GravaEmTransacao(
        MainTable, 0, [this] { MainTable->Post(); }, OnCommit, [this] { Altera(); });
}

void TF_DetailGrid2::Cancela()
{
    TabelaEmEdicao(MainTable)->CancelUpdates();
}

void TF_DetailGrid2::ExecutaOnExit()
{
    ExecutaSaidaCampo(this, false);
}

void TF_DetailGrid2::B_NovoClick(TObject *Sender)
{
    if (RecusaSemDireito(NO_Insert, siLang_F_DetailGrid2, kIdsSemIncluir))
        Abort();
    Grava();
    Novo();
    if (OnShow)
        OnShow(Sender);
}

void TF_DetailGrid2::B_GravaClick(TObject *)
{
    Grava();
    Close();
}

void TF_DetailGrid2::B_SairClick(TObject *)
{
    Close();
}
void TF_DetailGrid2::Novo1Click(TObject *)
{
    B_Novo->Click();
}
void TF_DetailGrid2::Grava1Click(TObject *)
{
    B_Grava->Click();
}
void TF_DetailGrid2::Sair1Click(TObject *)
{
    B_Sair->Click();
}

void TF_DetailGrid2::FormCreate(TObject *)
{
    OnCommit = [](quint8) {};
    OnCancel = [] {};
    FSavedObjects.Count = 0;
}

void TF_DetailGrid2::FormShow(TObject *)
{
    try {
        if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus())
            FirstTabField->SetFocus();
    } catch (...) {}
}

void TF_DetailGrid2::FormActivate(TObject *)
{
    if (!FSaveObjectsNow)
        return;
    FSavedObjects.Salva(this, B_Sair, Sair1);
    FSaveObjectsNow = false;
}

void TF_DetailGrid2::FormClose(TObject *, TCloseAction &Action)
{
    if (!MainTable || NO_Update || FSomenteLeitura || !TemAlteracaoPendente(MainTable))
        return;
    PerguntaGravar(
        QStringLiteral("Dados alterados. Deseja gravar o registro?"), this, Action, [this] { Grava(); },
        [this] { Cancela(); });
}

void TF_DetailGrid2::FormKeyPress(TObject *, char16_t &Key)
{
    EnterRule(this, Key, eeMemo);
}
