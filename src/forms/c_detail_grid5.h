#pragma once
// Second generation of the record-editing window: the same operations, a delete that
// can skip its question, messages in the interface language and ordering of a detail
// grid by a clicked column title.
#include "forms/c_detail_grid2.h"

class TColumn;

class TF_DetailGrid5 : public TForm {
public:
    explicit TF_DetailGrid5(TComponent *AOwner);

    TPopupMenu *PopupMenu1;
    TMenuItem *Novo1;
    TMenuItem *Grava1;
    TMenuItem *Sair1;
    TMenuItem *N1;
    TPopupMenu *PopupMenu2;
    TMenuItem *Adiciona1;
    TMenuItem *Modifica1;
    TMenuItem *Exclui1;
    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TToolButton *Template_Separator1;
    TSpeedButton *B_Novo;
    TSpeedButton *B_Grava;
    TToolButton *Template_Separator2;
    TSpeedButton *B_Sair;
    TBevel *Bevel_Panel;
    TsiLang *siLang_F_DetailGrid5;

    TQuery *MainTable = nullptr;
    TModalResult ButtonResult = mrNone;
    TWinControl *FirstTabField = nullptr;
    TOnCommitProc OnCommit = [](quint8) {};
    TOnCancelProc OnCancel = [] {};
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    void NovoRegistro(TQuery *MTable);
    void AlteraRegistro(TQuery *MTable);
    // Without the question, Retorno decides: only mrYes (6) deletes.
    void ExcluiRegistro(TQuery *MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(TQuery *MTable);
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();
    // Orders the column's grid by the column (always ascending).
    void CliqueTitulo(TColumn *Column);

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

    const TSavedObjects &SavedObjects() const { return FSavedObjects; }
    int SavedObjectsCount() const { return FSavedObjects.Count; }
    bool SaveObjectsNow() const { return FSaveObjectsNow; }
    bool SomenteLeitura() const { return FSomenteLeitura; }

private:
    QString LogKorva;
    TSavedObjects FSavedObjects;
    bool FSaveObjectsNow = false;
    bool FSomenteLeitura = false;
};

// The ordering of CliqueTitulo on a statement's lines: everything from the last marker
// line after the first line is replaced, or the WHERE marker added when there is none.
QStringList OrdenaLinhasPorColuna(QStringList Linhas, const QString &Campo);
