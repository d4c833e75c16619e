#pragma once
// The occurrences of a payable title: the entry dialog "Detalhes Ocorrências" (created and
// freed by the title's detail window, editing its occurrence list), the observation viewer,
// the due dates of a goods-receipt note, and the detail's commands and checks on the list
// (TOcorrenciasTitulo, bound by the detail when it is built).
#include "forms/c_detail_grid2.h"
#include "forms/c_form5.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/editmask.h"
#include "platform/ui/stdctrls.h"

#include <QObject>

class TF_Titulo_Pagar_Detalhe;
class TDataSource;
class TQuery;
class TPopupMenu;
class TMenuItem;

// A plain edit with an edit mask of the system's form; its text as stored is what was
// typed, with the literals only when the mask keeps them.
class TAdrockMaskEdit : public TEdit {
public:
    explicit TAdrockMaskEdit(TComponent *AOwner) : TEdit(AOwner) {}
    QString EditMask() const { return FMask.Text(); }
    void SetEditMask(const QString &Value);
    QString TextoGravado() const;

private:
    TEditMask FMask;
};

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(TComponent *AOwner);

    TLabel *Label1;
    TDBDateEdit *AdrockDBDateTimeEdit1;
    TLabel *Label2;
    TDBEdit *DBEdit1;
    TSpeedButton *b_ocorrencia;
    TDBText *DBText3;
    TLabel *Label3;
    TAdrockMaskEdit *AdrockMaskEdit1;
    TLabel *Label4;
    TDBMemo *DBMemo1;

    // The detail window whose occurrence list the controls edit.
    void LigaDetalhe(TF_Titulo_Pagar_Detalhe *Detalhe, TDataSource *Fonte);

    void FormShow(TObject *Sender) override;
    void B_NovoClick(TObject *Sender) override;
    void b_ocorrenciaClick(TObject *Sender);
    void DBEdit1Exit(TObject *Sender);
    void AdrockMaskEdit1Change(TObject *Sender);

private:
    TF_Titulo_Pagar_Detalhe *FDetalhe = nullptr;
};

// "Observação": the whole observation of one occurrence.
class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
public:
    explicit TF_Titulo_Pagar_Ocorrencia(TComponent *AOwner);
    TMemo *mObservacao;
    void FormCreate(TObject *Sender) override;
};

// "Vencimentos da Nota de Entrada": the titles of one goods-receipt note.
class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(TComponent *AOwner);
    int pb_Sequencial_Nota_Entrada = 0;
    TQuery *Q_VencimentosNotaEntrada;
    TDataSource *DS_VencimentosNotaEntrada;
    TDBGrid *DBGrid1;
    void FormShow(TObject *Sender) override;
};

// The statement of the due-date list.
QString SqlVencimentosNotaEntrada();

// The detail's occurrence page: add and delete, with the user's rights, and the checks of
// its query before a post and before a delete; the note's due dates and the history's print
// shortcut of the other pages.
class TOcorrenciasTitulo : public QObject {
public:
    explicit TOcorrenciasTitulo(TF_Titulo_Pagar_Detalhe *Detalhe);

    TPopupMenu *PopupMenu4;
    TMenuItem *Adiciona2;
    TMenuItem *Exclui2;
    TMenuItem *Vencimentos1;
    TMenuItem *MenuItem6;

    void b_add_ocorrenciaClick(TObject *Sender);
    void b_del_ocorrenciaClick(TObject *Sender);
    void DBGrid4CellClick(int Coluna);
    void Q_HistoricoOcorrenciaAfterInsert(TDataSet *DataSet);
    void Q_HistoricoOcorrenciaBeforePost(TDataSet *DataSet);
    void Q_HistoricoOcorrenciaBeforeDelete(TDataSet *DataSet);
    void SpeedButton6Click(TObject *Sender);

    static TOcorrenciasTitulo *Do(TF_Titulo_Pagar_Detalhe *Detalhe);

private:
    TF_Titulo_Pagar_Detalhe *D;
    TField *Registro(const char *Coluna) const;
};

// The message of a type the session user may not use.
QString MensagemSemPermissaoOcorrencia(const QString &Usuario, const QString &Descricao);
