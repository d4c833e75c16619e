#pragma once
// Record-editing window over the current row of a list's cached-updates query: insert,
// change, delete and consultation, the save in one transaction with the derived
// window's OnCommit inside it, and the user's rights asked of the product package at
// each insert and change. Without update rights the action controls are disabled for
// the show and given back at the next insert (SavedObjects).
#include "forms/c_global_form.h"
#include "platform/i18n/silang.h"

#include <functional>
#include <vector>

class TQuery;
class TDBGrid;

// Called inside the save (0) and delete (1) transactions.
using TOnCommitProc = std::function<void(quint8 Operacao)>;
using TOnCancelProc = std::function<void()>;

// Reads the user's three rights from the product package with a query of its own on
// "Data_Base"; a flag (true: forbidden) is set exactly when its column reads 1.
void LePermissoesUsuario(bool &NO_Insert, bool &NO_Update, bool &NO_Delete);

// One control whose state a read-only showing changed; entry 0 parks the window's OnShow.
struct TSavedObject {
    TComponent *SavedObject = nullptr;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    TNotifyEvent OnShow;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
};

// The saved-control table and the steps both generations take on it.
struct TSavedObjects {
    // Grows as needed: a window with many controls still gets every one disabled and back.
    std::vector<TSavedObject> Items = std::vector<TSavedObject>(513);
    int Count = 0;

    // Parks the window's OnShow and disables every speed button and menu item but the
    // exit ones, and makes every data-aware grid read-only, remembering their states
    // (states still saved from an earlier showing are given back first).
    void Salva(TForm *Form, const TComponent *Sair, const TComponent *SairMenu);
    // Gives every saved state back (OnShow included) and empties the table.
    void Restaura(TForm *Form);
    TSavedObject &Entry(int Index);
};

// What the user's rights forbid is refused with a message in the window's language
// (Chave: kIdsSemIncluir, kIdsSemAlterar, kIdsSemExcluir); true when refused.
inline const QString kIdsSemIncluir = QStringLiteral("IDS_SEM_INCLUIR");
inline const QString kIdsSemAlterar = QStringLiteral("IDS_SEM_ALTERAR");
inline const QString kIdsSemExcluir = QStringLiteral("IDS_SEM_EXCLUIR");
bool RecusaSemDireito(bool Proibido, TsiLang *Lang, const QString &Chave);
// The same with the rights read now, for an act that is not a record window's own: the
// right named by Chave (insert, change, delete) as the product package has it at this moment.
bool RecusaSemDireitoAgora(TsiLang *Lang, const QString &Chave);

// For one showing where the user may change but not insert: "Novo" (button and item, which
// save and insert) off, their own states back afterwards.
class TSemNovo {
public:
    TSemNovo(bool Ativo, TControl *B_Novo, TMenuItem *Novo1);
    ~TSemNovo();
    TSemNovo(const TSemNovo &) = delete;
    TSemNovo &operator=(const TSemNovo &) = delete;

private:
    TControl *FBotao = nullptr;
    TMenuItem *FItem = nullptr;
    bool FBotaoAntes = false;
    bool FItemAntes = false;
};

// The consultation of both generations, the read-only showing: every action off (the
// exit excepted) and grids read-only through the saved-control table, nothing saved,
// what the controls put in the record dropped and the controls' own states back
// afterwards. SomenteLeitura is set for the showing.
void MostraConsulta(TForm *Form, TQuery *Tabela, TSavedObjects &Salvos, bool &SaveObjectsNow, bool &SomenteLeitura);

// The query being edited; a window called without one says so instead of failing blindly.
TQuery *TabelaEmEdicao(TQuery *Tabela);

// The save and delete of both generations: a transaction on the query's database (joined
// when one is open), Passo (post or delete), the cached updates applied, OnCommit, the
// commit; any failure rolls back, runs AoFalhar and is raised again; after success the
// query's cache is committed.
void GravaEmTransacao(TQuery *Tabela, quint8 Operacao, const std::function<void()> &Passo,
                      const TOnCommitProc &OnCommit, const std::function<void()> &AoFalhar);

class TF_DetailGrid2 : public TForm {
public:
    explicit TF_DetailGrid2(TComponent *AOwner);

    TPopupMenu *PopupMenu1;
    TMenuItem *Novo1;
    TMenuItem *Grava1;
    TMenuItem *Sair1;
    TMenuItem *N1;
    TPopupMenu *PopupMenu2;
    TMenuItem *Adiciona1;
    TMenuItem *Modifica1;
    TMenuItem *Exclui1;
    TsiLang *siLang_F_DetailGrid2;
    TPanel *Panel_ToolBar;
    TBevel *Bevel_Panel;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TSpeedButton *B_Novo;
    TSpeedButton *B_Grava;
    TSpeedButton *B_Sair;

    TQuery *MainTable = nullptr;
    TModalResult ButtonResult = mrNone;
    TWinControl *FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TOnCommitProc OnCommit = [](quint8) {};
    TOnCancelProc OnCancel = [] {};

    void NovoRegistro(TQuery *MTable);
    void AlteraRegistro(TQuery *MTable);
    void ExcluiRegistro(TQuery *MTable);
    void ConsultaRegistro(TQuery *MTable);
    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    virtual void B_NovoClick(TObject *Sender);
    virtual void B_GravaClick(TObject *Sender);
    virtual void B_SairClick(TObject *Sender);
    virtual void Novo1Click(TObject *Sender);
    virtual void Grava1Click(TObject *Sender);
    virtual void Sair1Click(TObject *Sender);
    virtual void FormCreate(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    virtual void FormActivate(TObject *Sender);
    virtual void FormClose(TObject *Sender, TCloseAction &Action);
    virtual void FormKeyPress(TObject *Sender, char16_t &Key);

    // The saved-control table, for the windows and tests that look at it.
    const TSavedObjects &SavedObjects() const { return FSavedObjects; }
    int SavedObjectsCount() const { return FSavedObjects.Count; }
    bool SaveObjectsNow() const { return FSaveObjectsNow; }
    // The record is shown for reading only (a consultation, or a change without the update
    // right): nothing is saved and closing asks nothing.
    bool SomenteLeitura() const { return FSomenteLeitura; }

private:
    bool FSomenteLeitura = false;
    QString LogKorva;
    TWinControl *CurrentComponent = nullptr;
    TSavedObjects FSavedObjects;
    bool FSaveObjectsNow = false;
};

// Binds the buttons, menu items and window events to the handlers of the same names,
// which both generations have.
template <class T>
void LigaEventosDetalhe(T *F)
{
    F->B_Novo->OnClick = [F](TObject *s) { F->B_NovoClick(s); };
    F->B_Grava->OnClick = [F](TObject *s) { F->B_GravaClick(s); };
    F->B_Sair->OnClick = [F](TObject *s) { F->B_SairClick(s); };
    F->Novo1->OnClick = [F](TObject *s) { F->Novo1Click(s); };
    F->Grava1->OnClick = [F](TObject *s) { F->Grava1Click(s); };
    F->Sair1->OnClick = [F](TObject *s) { F->Sair1Click(s); };
    F->OnCreate = [F](TObject *s) { F->FormCreate(s); };
    F->OnShow = [F](TObject *s) { F->FormShow(s); };
    F->OnActivate = [F](TObject *s) { F->FormActivate(s); };
    F->OnClose = [F](TObject *s, TCloseAction &Action) { F->FormClose(s, Action); };
    F->OnKeyPress = [F](TObject *s, char16_t &Key) { F->FormKeyPress(s, Key); };
}

// The menus, tool panel and translations the two generations share.
void MontaMenusDetalhe(TForm *Form, TPopupMenu *&PopupMenu1, TMenuItem *&Novo1, TMenuItem *&Grava1, TMenuItem *&Sair1,
                       TMenuItem *&N1, TPopupMenu *&PopupMenu2, TMenuItem *&Adiciona1, TMenuItem *&Modifica1,
                       TMenuItem *&Exclui1, TShortCut ModificaKey);
void TraducoesDetalhe(TsiLang *Lang, bool Botoes);
// The message key of "Não há registro para excluir.".
inline const QString kIdsNadaParaExcluir = QStringLiteral("IDS_VAZIO");
// True (after saying so) when the list has no record to delete.
bool NadaParaExcluir(TQuery *MTable, TsiLang *Lang);
// Focused data-aware edit: its exit handler, detached while the focus leaves it (so its
// text reaches the field without it), then run once with the edit as Sender and attached
// again; the focus goes back to it. AlwaysLeave also takes the focus off any other
// control (its normal exit runs) and gives it back.
void ExecutaSaidaCampo(TForm *Form, bool AlwaysLeave);
// The question on closing with changes: Yes saves (a failure keeps the window open and
// reaches the error window), No drops the cached changes, Cancel keeps the window open.
void PerguntaGravar(const QString &Pergunta, TForm *Form, TCloseAction &Action, const std::function<void()> &Grava,
                    const std::function<void()> &Cancela);
// Whether leaving the window would lose changes of the query being edited.
bool TemAlteracaoPendente(TQuery *Tabela);
// A field name as a quoted name of the statement ("A""B" for A"B).
QString ColunaEntreAspas(const QString &Nome);

// The hourglass while a statement is reopened; the normal cursor back however it ends.
class TCursorAmpulheta {
public:
    TCursorAmpulheta();
    ~TCursorAmpulheta();
    TCursorAmpulheta(const TCursorAmpulheta &) = delete;
    TCursorAmpulheta &operator=(const TCursorAmpulheta &) = delete;
};
