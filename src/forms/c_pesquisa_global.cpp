/*
 * Runs a look-up over a statement the caller has already placed in Query. Open shows the window,
 * FormShow prepares the panel and opens the query, and each later search binds the typed text
 * again and reopens it. On OK the whole chosen row is copied into Results, so GetResults still
 * works after the query is closed. The title-click ordering is a free function that rewrites the
 * statement text and restores it when the new one fails.
 */
#include "forms/c_pesquisa_global.h"
#include "platform/ui/componentes.h"

#include "forms/c_global_form.h"
#include "forms/pesquisa_comum.h"

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent *AOwner)
    : TF_PesquisaBase(AOwner,
                      {QStringLiteral("F_PesquisaGlobal"), QStringLiteral("ToolBar1"), QStringLiteral("ToolButton1"),
                       tbsSeparator, QStringLiteral("&Pesquisar"), false})
{
    ToolBar1 = FBarra;
    ToolButton1 = FSeparador;

    PopupMenu2 = CriaComponente<TPopupMenu>(this, QStringLiteral("PopupMenu2"));
    // Enter has two meanings here: in this panel's menu it searches, while in the grid's menu it
    // confirms through OK1.
    Pesquisar2 =
        AddMenuItem(this, PopupMenu2, QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"), ShortCut(VK_RETURN));

    Panel1 = CriaControle<TPanel>(this, this, QStringLiteral("Panel1"));
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(58);
    Panel1->SetPopupMenu(PopupMenu2);
    Label1 = CriaControle<TLabel>(this, Panel1, QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Modo de Pesquisa:"));
    Label1->SetBounds(8, 6, 110, 16);
    RadioButton1 = CriaControle<TRadioButton>(this, Panel1, QStringLiteral("RadioButton1"));
    RadioButton1->SetCaption(QStringLiteral("Conteúdo"));
    RadioButton1->SetHint(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton1->SetBounds(124, 4, 90, 20);
    RadioButton2 = CriaControle<TRadioButton>(this, Panel1, QStringLiteral("RadioButton2"));
    RadioButton2->SetCaption(QStringLiteral("Iniciado por"));
    RadioButton2->SetHint(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton2->SetBounds(219, 4, 100, 20);
    RadioButton3 = CriaControle<TRadioButton>(this, Panel1, QStringLiteral("RadioButton3"));
    RadioButton3->SetCaption(QStringLiteral("Finalizado por"));
    RadioButton3->SetHint(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    RadioButton3->SetBounds(324, 4, 110, 20);
    RadioButton1->SetChecked(true);
    Word_Search = CriaControle<TEdit>(this, Panel1, QStringLiteral("Word_Search"));
    Word_Search->SetText(QStringLiteral("%"));
    Word_Search->SetBounds(8, 28, 420, 22);
    B_Pesquisa = CriaControle<TSpeedButton>(this, Panel1, QStringLiteral("B_Pesquisa"));
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->SetBounds(434, 27, 90, 24);

    DBGrid1 = CriaGrade();

    OnShow = [this](TObject *s) { FormShow(s); };
    B_Pesquisa->OnClick = [this](TObject *s) { B_PesquisaClick(s); };
    Pesquisar1->OnClick = [this](TObject *s) { Pesquisar1Click(s); };
    Pesquisar2->OnClick = [this](TObject *s) { Pesquisar2Click(s); };
    DBGrid1->OnTitleClick = [this](TColumn *c) { DBGrid1TitleClick(c); };
}

// Turns the text into a LIKE pattern according to the mode. Typing " casa " gives CASA after
// trimming and upper-casing, and then %CASA% for content, CASA% for beginning or %CASA for ending.
// Query must already hold a WordSearch parameter.
void TF_PesquisaGlobal::LigaTextoPesquisa()
{
    const QString texto = Word_Search->Text().toUpper().trimmed();
    QString valor = texto;
    if (RadioButton1->Checked())
        valor = QLatin1Char('%') + texto + QLatin1Char('%');
    else if (RadioButton2->Checked())
        valor = texto + QLatin1Char('%');
    else if (RadioButton3->Checked())
        valor = QLatin1Char('%') + texto;
    Query->ParamByName(QStringLiteral("WordSearch"))->SetAsString(valor);
}

void TF_PesquisaGlobal::FormShow(TObject *)
{
    // The F3 item is enabled only when there is a search panel for it to work with.
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->SetText(QString());
    if (WordSearch) {
        Panel1->Show();
        Word_Search->SetFocus();
        // The empty text lists every row whose searched column is not null.
        LigaTextoPesquisa();
    } else {
        Panel1->Hide();
    }
    // A new parameter value takes effect only when the statement is executed again, hence the
    // close before the open.
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(TObject *)
{
    LigaTextoPesquisa();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::Pesquisar1Click(TObject *)
{
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal::Pesquisar2Click(TObject *)
{
    B_Pesquisa->Click();
    // With the focus in the grid, the next Enter confirms the row instead of searching again.
    if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
}


void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn *Column)
{
    OrdenaGridPorTitulo(DBGrid1, Column);
}

QVariant TF_PesquisaGlobal::Open()
{
    return MostraPesquisa([this] {
        // ResultField counts from 1 and Fields from 0, so 1 reads the first column. The caller
        // must keep it between 1 and the number of fields.
        QVariant resultado = Query->Fields->Fields(ResultField - 1)->Value();
        QVector<QVariant> linha;
        for (int i = 0; i < Query->FieldCount(); ++i)
            linha << Query->Fields->Fields(i)->Value();
        // Results is replaced only after every value has been read; a cancelled Open leaves the
        // previous row in it.
        Results = linha;
        return resultado;
    });
}

QVariant TF_PesquisaGlobal::GetResults(int Index) const
{
    return Index >= 1 && Index <= Results.size() ? Results[Index - 1] : QVariant();
}

void OrdenaGridPorTitulo(TDataGridBase *Grid, TColumn *Column)
{
    TCursorEspera espera;
    auto *query = dynamic_cast<TQuery *>(Grid ? Grid->DataSet() : nullptr);
    if (!query || !Column)
        return;

    QString t = query->SQL->Text();
    // A copy, not a reference: the values must outlive the replacement of the SQL text, after
    // which they are assigned back.
    const TParams guardados = *query->Params;
    const QString coluna = CampoEntreAspas(Column->FieldName());
    // The text without its final line break, where the criterion and order part end.
    const qsizetype fim = t.endsWith(QLatin1Char('\n')) ? t.size() - 1 : t.size();
    const qsizetype where = t.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const qsizetype orderBy = t.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);

    // The part kept unchanged ends at the criterion, or at the order part when there is no
    // criterion, or at the end of the text.
    const qsizetype corte = where >= 0 ? where : orderBy >= 0 ? orderBy : t.size();
    QString base = t.left(corte);
    QString criterio;
    if (where >= 0) {
        // Skips the five letters of "where" and one separator. In "select * from T where A = 1
        // order by B", where is 16, so the criterion starts at 22 and runs up to orderBy at 28,
        // giving "A = 1 " before trimming.
        const qsizetype inicio = where + 6;
        const qsizetype ate = orderBy > where ? orderBy : fim;
        criterio = ate > inicio ? t.mid(inicio, ate - inicio) : QString();
    }
    QString ordem;
    if (orderBy >= 0) {
        // Skips the eight characters of "order by" and one separator: in the same example 28 + 9 =
        // 37, which leaves "B".
        const qsizetype inicio = orderBy + 9;
        ordem = fim > inicio ? t.mid(inicio, fim - inicio) : QString();
    }

    QString novo = base;
    if (!criterio.isEmpty())
        novo += QStringLiteral(" where ") + criterio.trimmed();
    // The current direction is read back from the statement itself. A column already marked
    // ascending turns descending; a descending one, or a different column, starts at ascending.
    const QString direcao = t.contains(QStringLiteral(" order by ") + coluna + QStringLiteral(" ASC /* ORDER ASC */"))
        ? QStringLiteral(" DESC /* ORDER DESC */")
        : QStringLiteral(" ASC /* ORDER ASC */");
    if (ordem != coluna)
        novo += QStringLiteral(" order by ") + coluna + direcao;

    try {
        query->SQL->SetText(novo);
        query->Params->AssignValues(guardados);
        query->Close();
        query->Open();
    } catch (const EAbort &) {
        // EAbort is itself an Exception, so it has to be caught first; otherwise a silent abort
        // would show the error message.
        throw;
    } catch (const Exception &) {
        MessageDlg(QStringLiteral("Erro no filtro!"), mtError, mbOK);
        // Puts back both text and values before reopening, so the list shows the rows it had
        // before the click.
        query->SQL->SetText(t);
        query->Params->AssignValues(guardados);
        query->Close();
        query->Open();
        // Raises the silent exception, so code after the call does not run as if the ordering had
        // worked.
        Abort();
    }
}
