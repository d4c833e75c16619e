// Occurrences of a payable title: what a type asks of its complement, who may record and
// delete them, and the order in which title-changing occurrences are taken back.
#include "payables/u_titulo_pagar_detalhe_ocorrencia.h"

#include "core/u_funcoes_bd.h"
#include "payables/consulta_linha.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "payables/u_titulo_pagar_detalhe_pesquisa.h"
#include "platform/data/dbtables.h"
#include "platform/ui/application.h"
#include "platform/ui/componentes.h"
#include "platform/ui/menus.h"

#include <QScopeGuard>

namespace {

// Lets a user record, view and delete the occurrences of a payable title, and lists the due dates
// of its entry note. TOcorrenciasTitulo hooks the detail window's buttons, menus and history
// query; its add and delete commands save pending title changes where needed, run the shared entry
// dialog and then reload the title. The dialog adapts its complement edit to the occurrence type,
// while the query's own events fill new records and enforce permissions and deletion order.
// LigaDetalhe must come before the dialog is used, since the dialog reads title fields through the
// window it is given.
const char *const kTipoOcorrencia =
    "SELECT /*PRG #4044*/ TIPO_COMPLEMENTO, DESCRICAO, CAMPO_MODIFICACAO, COMPLEMENTO TEM_COMPLEMENTO,\n"
    "       KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) PERMISSAO_USUARIO, ATUALIZA_TITULO\n"
    "  FROM KORVA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :codigo";

// Only types the user may record are offered, and the match ignores case because both sides are
// upper-cased. The code chosen here is stored in ID_OCORRENCIA_PAGAR by b_ocorrenciaClick.
const char *const kPesquisaOcorrencia =
    "SELECT /*PRG #4044*/ DESCRICAO \"Descrição\", ID_OCORRENCIA_PAGAR \"Código\"\n"
    "  FROM KORVA_FIN.OCORRENCIA_PAGAR\n"
    " WHERE UPPER(DESCRICAO) LIKE UPPER(:wordsearch)\n"
    "   AND KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) = 1\n"
    " ORDER BY DESCRICAO";

// Selecting from DUAL gives one row even for a user with no employee record; the outer NVL then
// makes the right 0. With several records for the same user name, MAX lets one that grants the
// right suffice.
const char *const kDireitosExclusao =
    "SELECT /*PRG #4044*/ NVL((SELECT MAX(NVL(F.PERMITE_EXCLUIR_OCORRENCIA, 0)) FROM KORVA_RH.FUNCIONARIO F\n"
    "                          WHERE F.USERNAME = :usuario), 0) PERMITE_EXCLUIR_OCORRENCIA,\n"
    "       KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:codigo) PERMISSAO_USUARIO\n"
    "  FROM DUAL";

// Title-changing occurrences of the title created after this one.
const char *const kMaisNovas = "SELECT /*PRG #4044*/ COUNT(*) FROM KORVA_FIN.HISTORICO_OCORRENCIA H\n"
                               "  JOIN KORVA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
                               " WHERE H.SEQUENCIAL_TITULO_PAGAR = :titulo AND O.ATUALIZA_TITULO = 1\n"
                               "   AND H.DATA_CRIACAO > (SELECT E.DATA_CRIACAO FROM KORVA_FIN.HISTORICO_OCORRENCIA E\n"
                               "                          WHERE E.ID_HISTORICO_OCORRENCIA = :id)";

// Existe stays false for a blank, non-numeric or unknown code. Permissao is then 0 as well, so
// callers test Existe first to tell an unknown type from a forbidden one.
struct TTipoOcorrencia {
    bool Existe = false;
    QString TipoComplemento, Descricao, CampoModificacao;
    int TemComplemento = 0, Permissao = 0, AtualizaTitulo = 0;
};

// An occurrence whose type changes the title (its rebate, due date, number) is a change of
// the title: recording it or taking it back needs the user's right to change records.
void ExigeDireitoDeAlterar(const TTipoOcorrencia &Tipo, TsiLang *Lang)
{
    // An unknown type, or one that leaves the title alone, passes without asking for the right.
    // Abort stops the post or delete that called this.
    if (Tipo.Existe && Tipo.AtualizaTitulo == 1 && RecusaSemDireitoAgora(Lang, kIdsSemAlterar))
        Abort();
}

TTipoOcorrencia LeTipo(const QVariant &Codigo)
{
    TTipoOcorrencia t;
    if (Codigo.isNull() || Codigo.toString().trimmed().isEmpty())
        return t;
    bool ok = false;
    // The code is read through its text, so a number and a typed string are treated alike: " 12 "
    // becomes 12, while "12a" fails the conversion and counts as no type.
    const double codigo = Codigo.toString().trimmed().toDouble(&ok);
    if (!ok)
        return t;
    const QVector<QVariant> r = PrimeiraLinha(QString::fromUtf8(kTipoOcorrencia), {{QStringLiteral("codigo"), codigo}});
    if (r.isEmpty())
        return t;
    // The indexes follow the column order of kTipoOcorrencia; a column added or moved there must
    // be matched here.
    t.Existe = true;
    t.TipoComplemento = r[0].toString();
    t.Descricao = r[1].toString();
    t.CampoModificacao = r[2].toString();
    t.TemComplemento = r[3].toInt();
    t.Permissao = r[4].toInt();
    t.AtualizaTitulo = r[5].toInt();
    return t;
}

} // namespace

// Only builds the text. The dialog and the BeforePost check both use it, so the user reads the
// same refusal in either place.
QString MensagemSemPermissaoOcorrencia(const QString &Usuario, const QString &Descricao)
{
    return QStringLiteral("Operação não permitida! Usuário: \"") + Usuario +
        QStringLiteral("\", não tem permissão na oocorrencia a pagar: \"") + Descricao +
        QStringLiteral("\".  Por favor, verifique!");
}

// ---------------------------------------------------------------- the masked edit

void TAdrockMaskEdit::SetEditMask(const QString &Value)
{
    // Setting the same mask again does nothing, so the text already typed is not disturbed.
    // Otherwise FMask and Qt's input mask change together, because TextoGravado relies on FMask
    // describing what is displayed.
    if (Value == FMask.Text())
        return;
    FMask = TEditMask(Value);
    setInputMask(FMask.QtInputMask());
}

QString TAdrockMaskEdit::TextoGravado() const
{
    // Without a mask the text is stored as typed. With one, the displayed text, literals included,
    // goes through the mask, which decides what is kept.
    return FMask.IsEmpty() ? text() : FMask.Stored(displayText());
}

// ---------------------------------------------------------------- entry dialog

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(TComponent *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    SetCaption(QStringLiteral("Detalhes Ocorrências"));
    resize(560, 330);
    TFileira f{this, this, 8, 76};
    Label1 = f.Rotulo(QStringLiteral("Data"), 80, "Label1");
    AdrockDBDateTimeEdit1 = f.Poe<TDBDateEdit>("AdrockDBDateTimeEdit1", 100);
    f.Quebra();
    Label2 = f.Rotulo(QStringLiteral("Ocorrência"), 80, "Label2");
    DBEdit1 = f.Poe<TDBEdit>("DBEdit1", 60);
    b_ocorrencia = f.Botao("b_ocorrencia");
    DBText3 = f.Poe<TDBText>("DBText3", 320, 17);
    f.Quebra();
    Label3 = f.Rotulo(QStringLiteral("Complemento"), 80, "Label3");
    // Unlike the other edits this one is not bound to a field in LigaDetalhe. Its text reaches
    // COMPLEMENTO only through AdrockMaskEdit1Change.
    AdrockMaskEdit1 = f.Poe<TAdrockMaskEdit>("AdrockMaskEdit1", 200);
    f.Quebra();
    Label4 = f.Rotulo(QStringLiteral("Observação"), 80, "Label4");
    DBMemo1 = f.Poe<TDBMemo>("DBMemo1", 440, 140);
    DBMemo1->MaxLength = 1024;

    LigaEventosDetalhe(this);
    b_ocorrencia->OnClick = [this](TObject *s) { b_ocorrenciaClick(s); };
    DBEdit1->OnExit = [this](TObject *s) { DBEdit1Exit(s); };
    AdrockMaskEdit1->OnChange = [this](TObject *s) { AdrockMaskEdit1Change(s); };
    F3Pesquisa(DBEdit1, b_ocorrencia, true);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::LigaDetalhe(TF_Titulo_Pagar_Detalhe *Detalhe, TDataSource *Fonte)
{
    // DBEdit1Exit reads the title's numbers through this pointer, so it must be set before the
    // dialog is shown.
    FDetalhe = Detalhe;
    Liga(AdrockDBDateTimeEdit1, Fonte, "DATA");
    Liga(DBEdit1, Fonte, "ID_OCORRENCIA_PAGAR");
    Liga(DBText3, Fonte, "DESCRICAO_OCORRENCIA");
    Liga(DBMemo1, Fonte, "OBSERVACAO");
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(TObject *Sender)
{
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    // The user cannot change the date: the query's AfterInsert fills it from the server's clock.
    AdrockDBDateTimeEdit1->SetEnabled(false);
    // The dialog instance is used again for other occurrences, so the mask and text of the last
    // one are removed. The mask goes first, so that the empty text is not fitted to it.
    AdrockMaskEdit1->SetEditMask(QString());
    AdrockMaskEdit1->SetText(QString());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(TObject *Sender)
{
    Foca(DBEdit1);
    TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(TObject *)
{
    Foca(DBEdit1);
    const QVariant codigo = Pesquisa1(kPesquisaOcorrencia, 2, true);
    // Nothing is written when no type was chosen or when the record is not being edited.
    if (codigo.isNull() || !MainTable || !EmEdicao(MainTable))
        return;
    MainTable->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->SetValue(codigo);
    // Setting the field from code does not leave the edit, so the exit handler is called by hand
    // to fill the description and prepare the complement.
    DBEdit1Exit(DBEdit1);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(TObject *)
{
    if (!MainTable || !EmEdicao(MainTable))
        return;
    TField *complemento = MainTable->FieldByName(QStringLiteral("COMPLEMENTO"));
    // The type is read again on each exit, and its flags decide in turn the description, the
    // permission and the state of the complement edit.
    const TTipoOcorrencia t = LeTipo(MainTable->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->Value());
    MainTable->FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA"))
        ->SetValue(t.Existe ? QVariant(t.Descricao) : QVariant());
    // An unknown code only clears the description; the complement and its edit stay as they were.
    if (!t.Existe)
        return;
    // A date mask left by a previously entered type must go before this type's text is set or
    // typed.
    AdrockMaskEdit1->SetEditMask(QString());
    if (t.Permissao == 0) {
        // The user is sent back to the code, and Abort ends the exit before the complement is
        // touched.
        MessageDlg(MensagemSemPermissaoOcorrencia(UsuarioAtual(), t.Descricao), mtError, mbOK);
        Foca(DBEdit1);
        Abort();
    }
    // A type without a complement still gets ".", because BeforePost refuses an empty one. The
    // edit is disabled so the placeholder stays.
    if (t.TemComplemento != 1) {
        complemento->SetAsString(QStringLiteral("."));
        AdrockMaskEdit1->SetEnabled(false);
        AdrockMaskEdit1->SetColor(clMenu);
        return;
    }
    AdrockMaskEdit1->SetEnabled(true);
    AdrockMaskEdit1->SetColor(clWindow);
    if (t.TipoComplemento == u"D") {
        // In Delphi's mask format the 0 after the first semicolon keeps the literals out of the
        // stored text, so 25/12/2024 is stored as 25122024.
        AdrockMaskEdit1->SetEditMask(QStringLiteral("!99/99/0000;0;"));
    } else if (t.TipoComplemento == u"C") {
        // For a text complement, CAMPO_MODIFICACAO picks the starting value: U offers the title's
        // number and R its bank number, both open to change, while G fixes the placeholder. With
        // other values the edit is left enabled for free text.
        if (t.CampoModificacao == u"U") {
            AdrockMaskEdit1->SetText(FDetalhe->CampoTitulo("NUMERO_TITULO")->AsString());
        } else if (t.CampoModificacao == u"R") {
            AdrockMaskEdit1->SetText(FDetalhe->CampoTitulo("NUMERO_TITULO_BANCO")->AsString());
        } else if (t.CampoModificacao == u"G") {
            AdrockMaskEdit1->SetText(QStringLiteral("."));
            AdrockMaskEdit1->SetEnabled(false);
            AdrockMaskEdit1->SetColor(clBtnFace);
        }
    } else if (t.TipoComplemento == u"V") {
        // This kind takes no typed complement either, so the placeholder satisfies BeforePost.
        complemento->SetAsString(QStringLiteral("."));
        AdrockMaskEdit1->SetEnabled(false);
    }
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::AdrockMaskEdit1Change(TObject *)
{
    // The edit also changes when no record is open for editing, as when FormShow clears it;
    // nothing may be written then.
    if (!MainTable || !EmEdicao(MainTable))
        return;
    MainTable->FieldByName(QStringLiteral("COMPLEMENTO"))->SetAsString(AdrockMaskEdit1->TextoGravado());
}

// ---------------------------------------------------------------- observation viewer

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(TComponent *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    SetCaption(QStringLiteral("Observação"));
    resize(520, 320);
    mObservacao = CriaControle<TMemo>(this, this, "mObservacao");
    mObservacao->SetAlign(alClient);
    // The text is for reading only; DBGrid4CellClick puts it in before showing the form.
    mObservacao->SetReadOnly(true);
}

void TF_Titulo_Pagar_Ocorrencia::FormCreate(TObject *Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    mObservacao->SetLines({});
}

// ---------------------------------------------------------------- due dates of a note

QString SqlVencimentosNotaEntrada()
{
    // Both halves of the UNION use this one list, so their columns cannot drift apart. An origin
    // letter not listed in the DECODE is shown as it is, and a title with no kind shows just the "
    // - " separator.
    const QString colunas = QStringLiteral(
        "DECODE(T.ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contatos', 'A', 'Adiantamentos', 'D', 'Outras Despesas',\n"
        "              'P', 'Previsões', 'C', 'Acadêmico', 'O', 'Conversão', 'L', 'Folha de Pagamento', T.ORIGEM) ORIGEM,\n"
        "       T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE || ' - ' || E.DESCRICAO ESPECIE, T.NUMERO_TITULO,\n"
        "       T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,\n"
        "       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_ABERTO,\n"
        "       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDADO\n");
    // The first half takes titles that name the note themselves, the second those tied to it
    // through VENCIMENTOS_NOTA. NOT EXISTS looks at the rows of every note, so a title registered
    // there appears only under the notes that list it. UNION also drops a title listed twice for
    // one note, and the outer SELECT lets the ORDER BY use the column names.
    return QStringLiteral("SELECT /* PRG #7927 */ X.* FROM (\n"
                          "SELECT ") +
        colunas +
        QStringLiteral(
               "  FROM KORVA_FIN.TITULO_PAGAR T\n"
               "  JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
               "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
               " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
               "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V\n"
               "                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
               "UNION\n"
               "SELECT ") +
        colunas +
        QStringLiteral(
               "  FROM KORVA_MAT.VENCIMENTOS_NOTA V\n"
               "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
               "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
               " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
               ") X\n"
               " ORDER BY X.DATA_EMISSAO, X.DATA_VENCIMENTO, X.SEQUENCIAL_TITULO_PAGAR");
}

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(TComponent *AOwner)
    : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    SetCaption(QStringLiteral("Vencimentos da Nota de Entrada"));
    resize(860, 320);
    Q_VencimentosNotaEntrada = Consulta(this, "Q_VencimentosNotaEntrada", SqlVencimentosNotaEntrada());
    DS_VencimentosNotaEntrada = Fonte(this, "DS_VencimentosNotaEntrada", Q_VencimentosNotaEntrada);
    DBGrid1 = Grade(this, this, "DBGrid1", DS_VencimentosNotaEntrada,
                    {{"ORIGEM", "Origem"},
                     {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                     {"ESPECIE", "Espécie"},
                     {"NUMERO_TITULO", "Número Título"},
                     {"DATA_EMISSAO", "Emissão"},
                     {"DATA_VENCIMENTO", "Vencimento"},
                     {"VALOR", "Valor"},
                     {"VALOR_ABERTO", "Aberto"},
                     {"VALOR_LIQUIDADO", "Liquidado"}});
    DBGrid1->SetAlign(alClient);
    // The parameter is taken from pb_Sequencial_Nota_Entrada at each opening, so the caller must
    // set that member before showing the form.
    Q_VencimentosNotaEntrada->BeforeOpen = [this](TDataSet *) {
        Q_VencimentosNotaEntrada->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->SetAsFloat(pb_Sequencial_Nota_Entrada);
    };
    Q_VencimentosNotaEntrada->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
            Q_VencimentosNotaEntrada->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // Closing first makes the query run again with the current note instead of keeping rows from
    // an earlier opening.
    Q_VencimentosNotaEntrada->Close();
    Q_VencimentosNotaEntrada->Open();
}

// ---------------------------------------------------------------- the detail's page

TOcorrenciasTitulo::TOcorrenciasTitulo(TF_Titulo_Pagar_Detalhe *Detalhe) : QObject(Detalhe), D(Detalhe)
{
    setObjectName(QStringLiteral("OcorrenciasTitulo"));
    PopupMenu4 = CriaComponente<TPopupMenu>(D, QStringLiteral("PopupMenu4"));
    Adiciona2 =
        AddMenuItem(D, PopupMenu4, QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"), ShortCut(VK_INSERT));
    Exclui2 =
        AddMenuItem(D, PopupMenu4, QStringLiteral("Exclui2"), QStringLiteral("Exclui"), ShortCut(VK_DELETE, ssCtrl));
    D->DBGrid4->SetPopupMenu(PopupMenu4);
    auto *notas = CriaComponente<TPopupMenu>(D, QStringLiteral("PopupMenu5"));
    Vencimentos1 =
        AddMenuItem(D, notas, QStringLiteral("Vencimentos1"), QStringLiteral("&Vencimentos"), ShortCut(u'V', ssAlt));
    D->cxGrid2->SetPopupMenu(notas);
    auto *historico = CriaComponente<TPopupMenu>(D, QStringLiteral("PopupMenu6"));
    MenuItem6 =
        AddMenuItem(D, historico, QStringLiteral("MenuItem6"), QStringLiteral("Imprime"), ShortCut(u'P', ssCtrl));
    D->DBGrid1->SetPopupMenu(historico);

    // Buttons and menu items share the same handlers. The menu items are not disabled along with
    // the buttons, so each handler checks its button's Enabled itself.
    D->b_add_ocorrencia->OnClick = [this](TObject *s) { b_add_ocorrenciaClick(s); };
    D->b_del_ocorrencia->OnClick = [this](TObject *s) { b_del_ocorrenciaClick(s); };
    Adiciona2->OnClick = [this](TObject *s) { b_add_ocorrenciaClick(s); };
    Exclui2->OnClick = [this](TObject *s) { b_del_ocorrenciaClick(s); };
    // A click outside any column arrives as -1, which the handler's column test rejects.
    D->DBGrid4->OnCellClick = [this](TColumn *c) { DBGrid4CellClick(c ? c->Index() : -1); };
    D->SpeedButton6->OnClick = [this](TObject *s) { SpeedButton6Click(s); };
    Vencimentos1->OnClick = [this](TObject *) {
        if (D->SpeedButton6->Enabled())
            D->SpeedButton6->Click();
    };
    MenuItem6->OnClick = [this](TObject *) {
        if (D->b_imprimir->Enabled())
            D->b_imprimir->Click();
    };
    TQuery *q = D->Q_HistoricoOcorrencia;
    // The rules hang on the query, not on the buttons, so they hold for whatever inserts, posts or
    // deletes through it.
    q->AfterInsert = [this](TDataSet *ds) { Q_HistoricoOcorrenciaAfterInsert(ds); };
    q->BeforePost = [this](TDataSet *ds) { Q_HistoricoOcorrenciaBeforePost(ds); };
    q->BeforeDelete = [this](TDataSet *ds) { Q_HistoricoOcorrenciaBeforeDelete(ds); };
}

// Finds the instance by type among the window's children; null when the window is null or has
// none.
TOcorrenciasTitulo *TOcorrenciasTitulo::Do(TF_Titulo_Pagar_Detalhe *Detalhe)
{
    if (!Detalhe)
        return nullptr;
    for (QObject *o : Detalhe->children())
        if (auto *m = dynamic_cast<TOcorrenciasTitulo *>(o))
            return m;
    return nullptr;
}

TField *TOcorrenciasTitulo::Registro(const char *Coluna) const
{
    // Gives a field of the history's current row, so its result changes meaning when the query
    // moves.
    return D->Q_HistoricoOcorrencia->FieldByName(QString::fromLatin1(Coluna));
}

void TOcorrenciasTitulo::b_add_ocorrenciaClick(TObject *)
{
    // A title shown for reading has its page's commands off: reached anyway, they do nothing.
    if (!D->b_add_ocorrencia->Enabled())
        return;
    TQuery *t = TabelaEmEdicao(D->MainTable);
    // An occurrence is always recorded against a stored title.
    if (t->State() == dsInsert || (t->State() == dsEdit && D->CampoTitulo("DATA_BAIXA")->IsNull())) {
        // Saving ends the edit, so the title is put back into editing at once. A stored title that
        // already has a settlement date skips this save.
        D->Grava();
        t->Edit();
    }
    // The dialog is shared, so it is tied to this window and its grid's source before every use.
    F_Titulo_Pagar_Detalhe_Ocorrencia->LigaDetalhe(D, D->DBGrid4->DataSource());
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(D->Q_HistoricoOcorrencia);
    // The occurrence may have changed the title in the database, so the title is read again before
    // editing resumes; the history is then reopened by the title's key to show the new row.
    D->RecarregaTitulo();
    t->Edit();
    D->AbreComChave(D->Q_HistoricoOcorrencia, "sequencial_titulo_pagar");
}

void TOcorrenciasTitulo::b_del_ocorrenciaClick(TObject *)
{
    if (!D->b_del_ocorrencia->Enabled())
        return;
    TQuery *q = D->Q_HistoricoOcorrencia;
    TQuery *t = TabelaEmEdicao(D->MainTable);
    // The checks need a current row; with an empty or closed history they are skipped and the
    // dialog's own delete handles the case.
    if (q->Active() && !q->IsEmpty()) {
        const QVector<QVariant> r =
            PrimeiraLinha(QString::fromUtf8(kDireitosExclusao),
                          {{QStringLiteral("usuario"), UsuarioAtual().trimmed()},
                           {QStringLiteral("codigo"), Registro("ID_OCORRENCIA_PAGAR")->AsFloat()}});
        // The general right to delete is tested before the right over this type. A missing or null
        // value converts to 0, which refuses.
        if (r.value(0).toInt() == 0)
            Recusa(QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"), mtInformation);
        if (r.value(1).toInt() == 0)
            Recusa(QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioAtual() +
                       QStringLiteral("\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!"),
                   mtError);
        // Pending changes to an unsettled title are stored first, because the reload after the
        // deletion would replace them.
        if (t->State() == dsEdit && D->CampoTitulo("DATA_BAIXA")->IsNull()) {
            D->Grava();
            t->Edit();
        }
        // An occurrence created by logistics is deleted from that screen only; the message gives
        // its number so the user can find it.
        if (Registro("ID_OCORRENCIA_LOGISTICA")->AsFloat() > 0)
            Recusa(QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (") +
                       Registro("ID_OCORRENCIA_LOGISTICA")->AsString() +
                       QStringLiteral("). Por favor, efetue a exclusão pela tela de Ocorrência de Logística."),
                   mtInformation);
    }
    F_Titulo_Pagar_Detalhe_Ocorrencia->LigaDetalhe(D, D->DBGrid4->DataSource());
    // The query's BeforeDelete still runs from here and can refuse on the origin, the right to
    // change records or the order of creation.
    F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(q);
    D->RecarregaTitulo();
    t->Edit();
}

void TOcorrenciasTitulo::DBGrid4CellClick(int Coluna)
{
    TQuery *q = D->Q_HistoricoOcorrencia;
    // Columns count from 0, so only the fifth one opens the viewer, and only when it has text to
    // show.
    if (Coluna != 4 || !q->Active() || q->IsEmpty() || Registro("OBSERVACAO_MOSTRAR")->AsString().isEmpty())
        return;
    auto *v = CreateForm<TF_Titulo_Pagar_Ocorrencia>(D);
    const auto libera = qScopeGuard([v] { v->Free(); });
    v->mObservacao->SetText(Registro("OBSERVACAO_MOSTRAR")->AsString());
    v->ShowModal();
    // Only a browsing query is moved to editing; an insert or edit already under way is left
    // alone.
    if (q->State() == dsBrowse)
        q->Edit();
}

void TOcorrenciasTitulo::Q_HistoricoOcorrenciaAfterInsert(TDataSet *)
{
    // The key is drawn from the sequence at insert, so a cancelled record leaves a gap in the
    // numbers.
    Registro("ID_HISTORICO_OCORRENCIA")
        ->SetAsFloat(ProximoValorSequencia(QStringLiteral("KORVA_FIN.SQ_HISTORICO_OCORRENCIA")));
    Registro("SEQUENCIAL_TITULO_PAGAR")->SetValue(D->Chave());
    Registro("USUARIO")->SetAsString(UsuarioAtual());
    // One reading of the server's clock serves both fields. At 14:35:10, DATA gets that day at
    // 00:00:00, while DATA_CRIACAO keeps the time, which kMaisNovas needs to order occurrences of
    // the same day.
    const QDateTime agora = DataHoraServidor();
    Registro("DATA")->SetAsDateTime(QDateTime(agora.date(), QTime(0, 0), agora.timeSpec()));
    Registro("DATA_CRIACAO")->SetAsDateTime(agora);
}

void TOcorrenciasTitulo::Q_HistoricoOcorrenciaBeforePost(TDataSet *)
{
    TF_Titulo_Pagar_Detalhe_Ocorrencia *dialogo = F_Titulo_Pagar_Detalhe_Ocorrencia;
    // Checked again at the post, since a record can get here without the dialog's exit handler
    // having passed.
    const TTipoOcorrencia t = LeTipo(Registro("ID_OCORRENCIA_PAGAR")->Value());
    if (t.Existe && t.Permissao == 0) {
        MessageDlg(MensagemSemPermissaoOcorrencia(UsuarioAtual(), t.Descricao), mtError, mbOK);
        // The dialog may not exist when the post comes from elsewhere, so the focus moves only if
        // it does.
        if (dialogo)
            Foca(dialogo->DBEdit1);
        Abort();
    }
    ExigeDireitoDeAlterar(t, D->siLang_F_DetailGrid2);
    TField *complemento = Registro("COMPLEMENTO");
    // Types that need no complement pass here because DBEdit1Exit gave them the "." placeholder.
    if (complemento->IsNull() || complemento->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Por Favor informe o Complemento!"), mtWarning, mbOK);
        if (dialogo)
            Foca(dialogo->DBEdit1);
        Abort();
    }
}

void TOcorrenciasTitulo::Q_HistoricoOcorrenciaBeforeDelete(TDataSet *)
{
    // All three signs are needed: a linked entry note, origin A and an observation that begins
    // with "(CVF)". Changing how that observation starts would let such a record be deleted.
    if (!Registro("SEQUENCIAL_NOTA_ENTRADA")->IsNull() && Registro("ORIGEM")->AsString() == u"A" &&
        Registro("OBSERVACAO")->AsString().left(5) == u"(CVF)")
        Recusa(QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de "
                              "Vencimento em dias Fixo. Por favor verifique."),
               mtError);
    const TTipoOcorrencia tipo = LeTipo(Registro("ID_OCORRENCIA_PAGAR")->Value());
    // Types that leave the title alone can be deleted in any order; the rest go on to the right
    // and order checks.
    if (tipo.AtualizaTitulo != 1)
        return;
    ExigeDireitoDeAlterar(tipo, D->siLang_F_DetailGrid2);
    // With two title-changing occurrences made at 10:00 and 11:00, deleting the first counts 1 and
    // is refused, while deleting the second counts 0 and goes on. The comparison is strict, so two
    // with the same creation time do not block each other.
    const QVector<QVariant> n =
        PrimeiraLinha(QString::fromUtf8(kMaisNovas),
                      {{QStringLiteral("titulo"), Registro("SEQUENCIAL_TITULO_PAGAR")->AsFloat()},
                       {QStringLiteral("id"), Registro("ID_HISTORICO_OCORRENCIA")->AsFloat()}});
    if (n.value(0).toInt() > 0)
        Recusa(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do "
                              "titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada "
                              "deverá ser a primeira a ser excluída."),
               mtError);
}

void TOcorrenciasTitulo::SpeedButton6Click(TObject *)
{
    TQuery *n = D->Q_NotaEntrada;
    if (!n->Active() || n->IsEmpty())
        return;
    // A title with no note yields 0 and stops at the test below, so the form opens only for a real
    // key.
    const int nota = int(n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
    if (nota < 1)
        return;
    auto *v = CreateForm<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(D);
    const auto libera = qScopeGuard([v] { v->Free(); });
    // Set before ShowModal, because the form opens its query while being shown and reads the note
    // from here.
    v->pb_Sequencial_Nota_Entrada = nota;
    v->ShowModal();
}
