#pragma once
// Attachments of a payable title: the dialog "Título Pagar Detalhe Anexos" (created and freed
// by the detail window, editing its attachment list), the note attachments window, and the
// detail's commands on the list (TAnexosTitulo). A content is stored as a BLOB beside its
// row and read back through the second connection "Data_Anexos"; it is opened from a
// private temporary folder under a name that cannot leave it, by the desktop's opener.
#include "forms/c_detail_grid5.h"
#include "forms/c_form.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/stdctrls.h"

#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>

class TF_Titulo_Pagar_Detalhe;
class TDatabase;
class TDataSource;
class TQuery;
class TPopupMenu;
class TMenuItem;

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(TComponent *AOwner);

    TLabel *lblArquivo;
    TDBEdit *edtArquivo;
    TSpeedButton *B_Anexo;
    TLabel *Label1;
    TDBMemo *edtDescricao;
    TOpenDialog *OpenDialogAnexo;
    // The file chosen in this opening; empty: the stored content stays.
    QString arquivoAnexado;

    void LigaFonte(TDataSource *Fonte);
    void FormShow(TObject *Sender) override;
    void B_NovoClick(TObject *Sender) override;
    void B_AnexoClick(TObject *Sender);
};

// "Titulo Pagar Detalhe Anexos Nota Entrada": the attachments of a note and of its titles.
class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(TComponent *AOwner);
    TQuery *Q_NotaEntradaAnexos;
    TDataSource *DS_NotaEntradaAnexos;
    TDBGrid *cxGridAnexos;
    void AbreArquivo();
};

// The statement of the note attachments window.
QString SqlNotaEntradaAnexos();

// A stored name made safe for a file of the folder: the signs the system always replaced,
// control characters, path separators, a name the system reserves, an extension that is no
// plain extension; never empty.
QString NomeArquivoValido(const QString &Nome);
QString NomeArquivoAnexo(const QString &NomeArmazenado);
// Whether a file of that name would run as a program when opened.
bool AnexoExecutavel(const QString &NomeArquivo);

// Who opens a written attachment (the desktop's opener; tests put their own). True when
// the file was handed over.
using TAbridorAnexo = std::function<bool(const QUrl &Arquivo)>;
TAbridorAnexo SetAbridorAnexo(TAbridorAnexo Abridor);

// Writes a content into the session's private attachment folder and opens it; the folder
// and its files go when the library ends.
QString AbreConteudoAnexo(const QString &NomeArmazenado, const QByteArray &Conteudo);
// The private folder (made on first use, owner only).
QString PastaAnexos();
// Removes the folder and what was written in it.
void RemovePastaAnexos();

// The detail's attachment page and the note attachments button.
class TAnexosTitulo : public QObject {
public:
    explicit TAnexosTitulo(TF_Titulo_Pagar_Detalhe *Detalhe);
    ~TAnexosTitulo() override;

    TPopupMenu *PopupMenu7;
    TMenuItem *MenuItem4;
    TMenuItem *MenuItem5;
    TMenuItem *MenuItem7;
    TDatabase *DB_Anexos;

    void tabAnexosShow(TObject *Sender);
    void B_AdicionaAnexosClick(TObject *Sender);
    void B_ModificaAnexosClick(TObject *Sender);
    void B_ExcluiAnexosClick(TObject *Sender);
    // Opens the current attachment (the "Arquivo" link).
    void AbreAnexo();
    void B_AnexosNotaEntradaClick(TObject *Sender);
    // Writes the chosen file as the current row's content (inside the dialog's save).
    void GravaConteudo();

    static TAnexosTitulo *Do(TF_Titulo_Pagar_Detalhe *Detalhe);

private:
    TF_Titulo_Pagar_Detalhe *D;
    void HabilitaBotoes();
    void Reabre();
    // Connects "Data_Anexos" with the host connection's parameters, sized for the content.
    void ConectaAnexos(qint64 Tamanho);
    void FechaAnexos();
    // The dialog bound to the list, its save writing the chosen content.
    TF_Titulo_Pagar_Detalhe_Anexos *Dialogo();
};
