#pragma once
// What the look-up windows share: the search condition written between the marker
// comments with the typed text bound to :WordSearch (never pasted into the statement),
// ordering by a clicked title, and the hourglass while a statement runs.
#include "platform/ui/application.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TQuery;
class TParams;
class TDataSet;
class TDataSource;
class TComponent;
class TWinControl;
class TRadioButton;
class TComboBox;
class TEdit;
class TDBGrid;
class TForm;
class TPanel;
class TControl;

inline const QString MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Gives the query the caller's statement wrapped as a sub-select: Abertura, the
// statement, Fechamento, the WHERE and ORDER BY markers, then the Extra lines; the
// caller's own parameters take the values of Parametros (by name). The query is closed.
void EmbrulhaSQL(TQuery *Query, const QString &Abertura, const QString &SQL, const QString &Fechamento,
                 const QStringList &Extra = {}, const TParams *Parametros = nullptr);

// The data set's field names in field order.
QStringList NomesCampos(const TDataSet *DataSet);

// The operator lists of the two generations (the fifth starts with "Iniciado").
inline const QStringList OperadoresGeracao2 = {
    QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
    QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
    QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
inline const QStringList OperadoresGeracao5 = {
    QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
    QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
    QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};

// A column name as the statement quotes it: in double quotes, a double quote doubled.
QString CampoEntreAspas(const QString &FieldName);

// The comparison after the column (LIKE or the operator itself, then :WordSearch) and
// the value bound to WordSearch for it: "Contendo" %v%, "Iniciado" v%, "Finalizado" %v,
// any other operator the value trimmed.
QString PredicadoPesquisa(const QString &Operador);
QString ValorPesquisa(const QString &Operador, const QString &Valor);

// The three letter-case choices of the search panel.
enum TModoLetra {
    mlMaiusculas,
    mlMinusculas,
    mlIdentico
};
TModoLetra ModoLetra(const TRadioButton *Maiuscula, const TRadioButton *Minuscula);

// Replaces the condition between the last WHERE marker and the last ORDER BY marker by
// "WHERE <column expression> <predicate>" and binds WordSearch; the query stays closed.
void MontaCondicaoPesquisa(TQuery *Query, const QString &Coluna, const QString &Operador, const QString &Texto,
                           TModoLetra Modo);

// Drops everything from the last ORDER BY marker on and orders by the column, ascending.
void OrdenaPorColuna(TQuery *Query, const QString &FieldName);

// The hourglass cursor for a scope, the previous cursor back at its end (also on failure).
class TCursorEspera {
public:
    TCursorEspera() : FAnterior(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
    ~TCursorEspera() { Screen->SetCursor(FAnterior); }
    TCursorEspera(const TCursorEspera &) = delete;
    TCursorEspera &operator=(const TCursorEspera &) = delete;

private:
    TCursor FAnterior;
};

// The letter-case choice and the operator list of the search panel.
void CriaModosLetra(TForm *Form, TWinControl *Parent, int Top, TRadioButton *&Maiuscula, TRadioButton *&Minuscula,
                    TRadioButton *&Identico);
// The search row: the column list, the operator list and the search text.
void CriaLinhaPesquisa(TForm *Form, TWinControl *Parent, int Left, int Top, const QStringList &Operadores,
                       TComboBox *&Campos, TComboBox *&ListaOperadores, TEdit *&Texto);

// The column and operator lists and the search panel of the second and fifth
// generations at Open: shown with the query's columns for the word-search style, hidden
// for the single style.
void PreparaPainelPesquisa(bool PalavraChave, TQuery *Query, TControl *BotaoPesquisa, TPanel *Panel1,
                           TMenuItem *Pesquisar1, TComboBox *Campos, TComboBox *Operadores, int DefaultField,
                           int DefaultOperator);
