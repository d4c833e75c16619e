/*
 * Holds what the look-up windows share: building their SQL and creating their search controls.
 * EmbrulhaSQL lays out the statement with a WHERE and an ORDER BY marker line, and
 * MontaCondicaoPesquisa and OrdenaPorColuna later find those markers to replace one part without
 * disturbing the other. Column names and operators go into the text, quoted or checked, while the
 * searched value goes in the WordSearch parameter.
 */
#include "forms/pesquisa_comum.h"

#include "forms/c_global_form.h"
#include "platform/data/tdatasource.h"
#include "platform/data/tquery.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

namespace {

// Looks from the end, so that a marker text inside the caller's own statement does not win over
// the one appended after it. Gives -1 when there is none.
int UltimaLinhaCom(const TStrings *Linhas, const QString &Marca)
{
    for (int i = Linhas->Count() - 1; i >= 0; --i)
        if (Linhas->Strings(i).contains(Marca))
            return i;
    return -1;
}

} // namespace

void EmbrulhaSQL(TQuery *Query, const QString &Abertura, const QString &SQL, const QString &Fechamento,
                 const QStringList &Extra, const TParams *Parametros)
{
    Query->Close();
    QStringList linhas{Abertura, SQL, Fechamento, MarcadorWhere, MarcadorOrderBy};
    linhas += Extra;
    Query->SQL->Assign(linhas);
    // Done after the text is assigned, because the statement decides which parameters exist.
    if (Parametros)
        Query->Params->AssignValues(*Parametros);
}

QStringList NomesCampos(const TDataSet *DataSet)
{
    QStringList nomes;
    for (int i = 0; i < DataSet->FieldCount(); ++i)
        nomes << DataSet->Fields->Fields(i)->FieldName();
    return nomes;
}

// An inner quote is doubled, so A"B becomes "A""B" and stays one identifier.
QString CampoEntreAspas(const QString &FieldName)
{
    QString nome = FieldName;
    nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

QString PredicadoPesquisa(const QString &Operador)
{
    // These three differ only in the wildcards, which ValorPesquisa puts into the value.
    if (Operador == QLatin1String("Contendo") || Operador == QLatin1String("Iniciado") ||
        Operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE :WordSearch");
    // The operator comes from the window's own fixed list; anything else is refused
    // rather than written into the statement.
    if (!OperadoresGeracao2.contains(Operador))
        throw Exception(QStringLiteral("Operador de pesquisa inválido: ") + Operador);
    return Operador + QStringLiteral(" :WordSearch");
}

// Outer blanks are dropped first: " ana " gives %ana% for Contendo, ana% for Iniciado and %ana for
// Finalizado. An empty text with Contendo gives %%, which matches every value that is not null.
QString ValorPesquisa(const QString &Operador, const QString &Valor)
{
    QString v = Valor.trimmed();
    if (Operador == QLatin1String("Contendo"))
        return QLatin1Char('%') + v + QLatin1Char('%');
    if (Operador == QLatin1String("Iniciado"))
        return v + QLatin1Char('%');
    if (Operador == QLatin1String("Finalizado"))
        return QLatin1Char('%') + v;
    return v;
}

TModoLetra ModoLetra(const TRadioButton *Maiuscula, const TRadioButton *Minuscula)
{
    if (Maiuscula->Checked())
        return mlMaiusculas;
    if (Minuscula->Checked())
        return mlMinusculas;
    return mlIdentico;
}

void MontaCondicaoPesquisa(TQuery *Query, const QString &Coluna, const QString &Operador, const QString &Texto,
                           TModoLetra Modo)
{
    if (Coluna.isEmpty())
        throw Exception(QStringLiteral("Escolha o campo da pesquisa."));
    // Runs before the text is edited, so a refused operator leaves the statement as it was.
    const QString predicado = PredicadoPesquisa(Operador);
    QString valor = Texto;
    QString expressao = CampoEntreAspas(Coluna);
    // Column and value must be converted alike or they would not match: "ana" in upper case
    // compares Upper("NOME") with ANA.
    if (Modo == mlMaiusculas) {
        valor = valor.toUpper();
        expressao = QStringLiteral("Upper(") + expressao + QLatin1Char(')');
    } else if (Modo == mlMinusculas) {
        valor = valor.toLower();
        expressao = QStringLiteral("Lower(") + expressao + QLatin1Char(')');
    }

    TStrings *sql = Query->SQL;
    sql->BeginUpdate();
    int w = UltimaLinhaCom(sql, MarcadorWhere);
    const int o = UltimaLinhaCom(sql, MarcadorOrderBy);
    // Each deletion moves the next line up, so the index stays at w. With the markers at 3 and 5,
    // two deletions remove the old marker and condition, and the ORDER BY marker ends at 3, ready
    // to be pushed down by the new pair.
    if (w >= 0 && o > w)
        for (int i = w; i < o; ++i)
            sql->Delete(w);
    // Without a WHERE marker the condition goes in front of the ORDER BY marker, or at the end
    // when that is missing too.
    if (w < 0)
        w = o >= 0 ? o : sql->Count();
    sql->Insert(w, MarcadorWhere);
    sql->Insert(w + 1, QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + predicado);
    sql->EndUpdate();
    // Set only after EndUpdate, when the statement that contains the parameter is complete.
    Query->ParamByName(QStringLiteral("WordSearch"))->SetAsString(ValorPesquisa(Operador, valor));
}

void OrdenaPorColuna(TQuery *Query, const QString &FieldName)
{
    TStrings *sql = Query->SQL;
    sql->BeginUpdate();
    const int o = UltimaLinhaCom(sql, MarcadorOrderBy);
    // Everything from the marker to the end goes, including any Extra lines EmbrulhaSQL placed
    // there, so a new order replaces the old one.
    if (o >= 0)
        while (sql->Count() > o)
            sql->Delete(o);
    sql->Add(MarcadorOrderBy);
    sql->Add(QStringLiteral("ORDER BY ") + CampoEntreAspas(FieldName));
    sql->EndUpdate();
}

void CriaModosLetra(TForm *Form, TWinControl *Parent, int Top, TRadioButton *&Maiuscula, TRadioButton *&Minuscula,
                    TRadioButton *&Identico)
{
    const struct {
        TRadioButton **Radio;
        const char *Nome;
        QString Caption;
        int Left;
    } modos[] = {{&Maiuscula, "RadioMaiuscula", QStringLiteral("&Maiúsculas"), 4},
                 {&Minuscula, "RadioMinuscula", QStringLiteral("Mi&núsculas"), 108},
                 {&Identico, "RadioIdentico", QStringLiteral("&Idêntico"), 212}};
    for (const auto &m : modos) {
        *m.Radio = CriaControle<TRadioButton>(Form, Parent, QString::fromLatin1(m.Nome));
        (*m.Radio)->SetCaption(m.Caption);
        (*m.Radio)->SetBounds(m.Left, Top, 100, 20);
    }
    // Makes upper case the starting mode, so a new window ignores case until the user chooses
    // otherwise.
    Maiuscula->SetChecked(true);
}

void CriaLinhaPesquisa(TForm *Form, TWinControl *Parent, int Left, int Top, const QStringList &Operadores,
                       TComboBox *&Campos, TComboBox *&ListaOperadores, TEdit *&Texto)
{
    // A list without free typing, since the chosen text is used as a column name; it stays empty
    // until the query's fields are known.
    Campos = CriaControleCom<TComboBox>(Form, Parent, QStringLiteral("ComboBox1"), csDropDownList);
    Campos->SetBounds(Left, Top, 170, 22);
    ListaOperadores = CriaControleCom<TComboBox>(Form, Parent, QStringLiteral("ComboBox2"), csDropDownList);
    ListaOperadores->SetItems(Operadores);
    ListaOperadores->SetBounds(Left + 176, Top, 100, 22);
    Texto = CriaControle<TEdit>(Form, Parent, QStringLiteral("Word_Search"));
    Texto->SetBounds(Left + 282, Top, 300, 22);
}

void PreparaPainelPesquisa(bool PalavraChave, TQuery *Query, TControl *BotaoPesquisa, TPanel *Panel1,
                           TMenuItem *Pesquisar1, TComboBox *Campos, TComboBox *Operadores, int DefaultField,
                           int DefaultOperator)
{
    BotaoPesquisa->SetVisible(PalavraChave);
    Panel1->SetVisible(PalavraChave);
    Pesquisar1->SetEnabled(PalavraChave);
    if (!PalavraChave)
        return;
    // The query must already be open here for its fields to be listed.
    Campos->SetItems(NomesCampos(Query));
    // The defaults count from 1 and the list from 0; a default of 0 becomes -1, which selects
    // nothing, and MontaCondicaoPesquisa then refuses the empty column.
    Campos->SetItemIndex(DefaultField - 1);
    Operadores->SetItemIndex(DefaultOperator - 1);
}
