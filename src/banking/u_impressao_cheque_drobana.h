#pragma once
// The cheque printing window: the unprinted cheques of every account in a work table
// of the window's own, the paying bank, agency and account, the range of numbers, and
// the print run (faces, numbering, backs, text copies, the issued-cheques list).
#include "banking/cheque_impressao.h"
#include "banking/work_cheque.h"
#include "forms/c_form.h"
#include "platform/data/dbtables.h"
#include "platform/matrixprint/rdprint.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/editors.h"
#include "platform/ui/stdctrls.h"

#include <QDateTime>
#include <vector>

class TF_Impressao_Cheque_Modifica_Drobana;

class TF_Impressao_Cheque_Drobana : public TF_Single_Form {
public:
    explicit TF_Impressao_Cheque_Drobana(TComponent *AOwner);

    // Public fields other windows and reports read.
    qint64 seq_conta = 0;
    QString clausula_in_movimento;
    double inicial_copia = 0;
    double inicial_cheque = 0;

    TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    TcxSpinEdit *AdrockSpinEdit1; // bank code
    TSpeedButton *b_conta;
    TEdit *Edit2; // bank name
    TEdit *Edit1; // agency code
    TSpeedButton *SpeedButton3;
    TEdit *Edit3;                 // agency name
    TcxSpinEdit *AdrockSpinEdit2; // account number
    TSpeedButton *SpeedButton4;
    TEdit *Edit4;                 // account name
    TcxSpinEdit *AdrockSpinEdit3; // first cheque number
    TcxSpinEdit *AdrockSpinEdit4; // last cheque number
    TSpeedButton *b_executa;
    TSpeedButton *B_Print;
    TSpeedButton *b_verso;
    TSpeedButton *SpeedButton1;
    TSpeedButton *b_relacao;
    TSpeedButton *SpeedButton2;
    TSpeedButton *B_selecionar;
    TSpeedButton *b_adiciona, *b_modifica, *b_exclui;
    TDBGrid *DBGrid1;
    TEdit *DBEdit1; // "Valor Total"
    TWorkCheque *TB_Work_Cheque;
    TDataSource *DS_Work_Cheque;
    TQuery *Q_Aux;
    TRDprint *RDprint1;

    void FormCreate(TObject *Sender) override;
    void FormDestroy(TObject *Sender) override;
    virtual void AdrockSpinEdit1Exit(TObject *Sender);
    virtual void Edit1Exit(TObject *Sender);
    virtual void AdrockSpinEdit2Exit(TObject *Sender);
    virtual void b_executaClick(TObject *Sender);
    virtual void b_adicionaClick(TObject *Sender);
    virtual void b_modificaClick(TObject *Sender);
    virtual void DBGrid1DblClick(TObject *Sender);
    virtual void b_excluiClick(TObject *Sender);
    virtual void B_selecionarClick(TObject *Sender);
    virtual void b_contaClick(TObject *Sender);
    virtual void SpeedButton3Click(TObject *Sender);
    virtual void SpeedButton4Click(TObject *Sender);
    virtual void B_PrintClick(TObject *Sender);
    virtual void b_versoClick(TObject *Sender);
    virtual void SpeedButton1Click(TObject *Sender);
    // The issued-cheques list of the cheques in the range (in a print run: of the run).
    virtual void b_relacaoClick(TObject *Sender);
    // The receipts of the selected cheques.
    virtual void SpeedButton2Click(TObject *Sender);

    // What became of the faces: taken by the printer (or none to print), only shown in
    // a preview, or the set-up cancelled.
    enum class TFaces {
        Impressas,
        Visualizadas,
        Canceladas
    };
    // The faces of the listed cheques; writes their numbers and payees into the
    // movements once the printer has taken them, and only then.
    TFaces Imprime_Cheque();
    void Impressao_Verso();

    // The add dialog's OK: lists the movement again (a work row kept out of the list
    // returns to it, a removed one is made anew); false when it is listed already.
    bool AdicionaMovimento(qint64 SequencialMovimento);
    // The list of the account again, with its total and the button rule.
    void AtualizaLista();

    TF_Impressao_Cheque_Modifica_Drobana *F_Modifica = nullptr;

    // The rows marked in the list (movement keys), in list order: the user's clicks or
    // "Selecionar Todos".
    QList<qint64> Selecionados() const;
    // The text file of the copies, in the current directory unless set.
    QString ArquivoCopias = QStringLiteral("Cheque.txt");

private:
    TQuery *Consulta(const QString &Sql);
    TLayoutCheque LayoutBanco();
    std::vector<TLinhaWorkCheque> ChequesDaFaixa() const;
    std::vector<TLinhaWorkCheque> RegraCheques() const;
    // The work table read again, the cheques still listed keeping their marks.
    void RecarregaLista();
    void RegraBotoes();
    void AtualizaTotal();
    void Versos(const std::vector<TLinhaWorkCheque> &Cheques);
    void Copias(const std::vector<TLinhaWorkCheque> &Cheques);
    qint64 FSequencialAgencia = 0;
    double FNumeroCheque = 0;
    // The rows of the print run in progress: faces, numbering, backs and copies use them.
    std::vector<TLinhaWorkCheque> FChequesDaExecucao;
    bool FEmExecucao = false;
};

extern TF_Impressao_Cheque_Drobana *F_Impressao_Cheque_Drobana;

// The copy file: each copy's lines, Windows-1252, CR LF after every line.
QByteArray ArquivoCopiasCheque(const QList<QStringList> &Copias);
